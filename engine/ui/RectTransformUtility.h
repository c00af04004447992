#pragma once

#include <glm/glm.hpp>

#include "engine/ui/RectTransform.h"

namespace engine {

// Screen-space tests of interface rectangles (screen pixels, origin lower-left, y up).
// The interface is drawn straight onto the screen, so no camera takes part.
class RectTransformUtility {
public:
    // True when the point lies inside the rectangle (edges included), whatever rotation
    // or scale its ancestors give it.
    static bool RectangleContainsScreenPoint(const RectTransform& rect, glm::vec2 screenPoint) {
        return rect.ContainsScreenPoint(screenPoint);
    }
    // The point in the rectangle's own space (pivot at the origin).
    static glm::vec2 ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                        glm::vec2 screenPoint) {
        return rect.ScreenToLocalPoint(screenPoint);
    }
};

}  // namespace engine
