#pragma once

#include "engine/ui/Image.h"

namespace engine {

// An image with rounded corners, as the game's panels, buttons, bars and borders are.
// With a border width of 0 it is filled, and its fill (Horizontal by default) works as an
// Image's, so it makes progress bars. With a border it is an outline of that width, and
// the fill runs round the outline clockwise from the top centre (a ring filling up).
class RoundedImage : public Image {
public:
    RoundedImage() : Image(FillMethod::Horizontal) {}

    // Radius of the corners in interface units; never negative. The renderer caps it at
    // half the shorter side.
    float cornerRadius() const { return _cornerRadius; }
    void setCornerRadius(float radius);
    // Width of the outline in interface units; 0 draws a filled shape.
    float borderWidth() const { return _borderWidth; }
    void setBorderWidth(float width);

private:
    float _cornerRadius = 32.0f;
    float _borderWidth = 0.0f;
};

}  // namespace engine
