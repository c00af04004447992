/*
 * Stores corner radius and border width, raising negatives to 0, and calls Changed after every
 * write.
 */
#include "engine/ui/RoundedImage.h"

#include <algorithm>

namespace engine {

void RoundedImage::setCornerRadius(float radius) {
    _cornerRadius = std::max(radius, 0.0f);
    Changed();
}

void RoundedImage::setBorderWidth(float width) {
    _borderWidth = std::max(width, 0.0f);
    Changed();
}

}  // namespace engine
