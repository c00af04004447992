#pragma once

#include <glm/glm.hpp>

namespace engine {

// A half-line in world space. The direction need not be normalised; ray casts normalise it.
struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};

    glm::vec3 GetPoint(float distance) const {
        return origin + glm::normalize(direction) * distance;
    }
};

}  // namespace engine
