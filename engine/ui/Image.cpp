/*
 * Stores an image's sprite name and fill settings, reporting changes through Graphic's Changed().
 */
#include "engine/ui/Image.h"

#include <cmath>

#include "engine/debug/Log.h"
#include "engine/math/Math.h"
#include "engine/scene/GameObject.h"

namespace engine {

void Image::setSprite(std::string sprite) {
    if (sprite != _sprite) {
        _sprite = std::move(sprite);
        Changed();
    }
}

void Image::setFillMethod(FillMethod method) {
    _fillMethod = method;
    Changed();
}

void Image::setFillAmount(float amount) {
    if (std::isnan(amount)) {
        Log::Error("Fill amount of '" + gameObject().name() +
                   "' is not a number; the fill is left as it was");
        return;
    }
    const float clamped = math::Clamp01(amount);
    // Compared after clamping, so an ease moving from 1.1 to 1.2 reports nothing once the fill is
    // at 1.
    if (clamped != _fillAmount) {
        _fillAmount = clamped;
        Changed();
    }
}

}  // namespace engine
