/*
 * Solves the ray and sphere quadratic in world space, where the shape stays round even under an
 * uneven scale.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Transform.h"

namespace engine {

std::optional<ColliderHit> SphereCollider::Intersect(glm::vec3 origin, glm::vec3 direction,
                                                     float maxDistance) const {
    const glm::vec3 scale = glm::abs(transform().lossyScale());
    const float worldRadius = radius * std::max({scale.x, scale.y, scale.z});
    const glm::vec3 worldCenter = transform().TransformPoint(center);
    const glm::vec3 toOrigin = origin - worldCenter;
    const float c = glm::dot(toOrigin, toOrigin) - worldRadius * worldRadius;
    if (c <= 0.0f) {
        return std::nullopt;  // starts inside
    }
    // With a unit direction the equation is t*t + 2*b*t + c = 0. From 5 units away at a radius of
    // 1, b = -5 and c = 24, so the near root is 5 - 1 = 4. A positive b means the ray heads away.
    const float b = glm::dot(toOrigin, direction);
    const float discriminant = b * b - c;
    if (b > 0.0f || discriminant < 0.0f) {
        return std::nullopt;
    }
    const float t = -b - std::sqrt(discriminant);
    if (t > maxDistance) {
        return std::nullopt;
    }
    return ColliderHit{t, glm::normalize(origin + direction * t - worldCenter)};
}

}  // namespace engine
