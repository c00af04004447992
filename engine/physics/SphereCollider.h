#pragma once

#include <glm/glm.hpp>

#include "engine/physics/Collider.h"

namespace engine {

// A sphere around `center` (local space). Its world radius is `radius` times the largest
// component of the object's world scale.
class SphereCollider : public Collider {
public:
    glm::vec3 center{0.0f};
    float radius = 0.5f;

    std::optional<ColliderHit> Intersect(glm::vec3 origin, glm::vec3 direction,
                                         float maxDistance) const override;
};

}  // namespace engine
