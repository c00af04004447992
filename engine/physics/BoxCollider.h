#pragma once

#include <array>
#include <glm/glm.hpp>

#include "engine/physics/Collider.h"

namespace engine {

// An oriented box: `center` and `size` are in the object's local space, so the box turns
// and scales with its transform.
class BoxCollider : public Collider {
public:
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};

    std::optional<ColliderHit> Intersect(glm::vec3 origin, glm::vec3 direction,
                                         float maxDistance) const override;

    // The eight corners in world space; bit 0 of the index picks +x, bit 1 +y, bit 2 +z.
    std::array<glm::vec3, 8> WorldCorners() const;
};

}  // namespace engine
