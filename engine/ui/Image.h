#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

// How much of an image is drawn, by fillAmount.
enum class FillMethod {
    None,        // always whole; fillAmount is kept but not drawn
    Horizontal,  // from the left edge
    Vertical,    // from the bottom edge
    Radial360,   // a sweep clockwise from the top
};

// A picture of the interface: the sprite it shows by name (empty: a plain rectangle of
// the colour), tinted by the colour, and optionally drawn partly by its fill. The sprite
// stays a name until the renderer gives it a texture.
class Image : public Graphic {
public:
    Image() = default;

    const std::string& sprite() const { return _sprite; }
    void setSprite(std::string sprite);

    FillMethod fillMethod() const { return _fillMethod; }
    void setFillMethod(FillMethod method);
    // The filled share, always in [0, 1] (1, full, by default).
    float fillAmount() const { return _fillAmount; }
    // Values outside [0, 1] are clamped (an overshooting ease stays full); a NaN is
    // refused with an error and leaves the fill as it was.
    void setFillAmount(float amount);

protected:
    // For derived images with another default fill.
    explicit Image(FillMethod fill) : _fillMethod(fill) {}

private:
    std::string _sprite;
    FillMethod _fillMethod = FillMethod::None;
    float _fillAmount = 1.0f;
};

}  // namespace engine
