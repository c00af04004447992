#include "engine/ui/RoundedImage.h"

#include <cmath>

#include "engine/debug/Log.h"
#include "engine/math/Math.h"
#include "engine/scene/GameObject.h"

namespace engine {

void RoundedImage::setFillAmount(float amount) {
    if (std::isnan(amount)) {
        Log::Error("Fill amount of '" + gameObject().name() +
                   "' is not a number; the fill is left as it was");
        return;
    }
    _fillAmount = math::Clamp01(amount);
}

}  // namespace engine
