#pragma once

#include <glm/glm.hpp>
#include <limits>

#include "engine/physics/Collider.h"

namespace engine {

// A flat surface through `center` (local space) facing the object's local up. It is
// one-sided, as a ground is: rays coming from below, or running along it, pass through.
// `size` bounds it in local x and z; the default is unbounded, an endless ground.
class PlaneCollider : public Collider {
public:
    glm::vec3 center{0.0f};
    glm::vec2 size{std::numeric_limits<float>::infinity()};

    std::optional<ColliderHit> Intersect(glm::vec3 origin, glm::vec3 direction,
                                         float maxDistance) const override;
};

}  // namespace engine
