/*
 * Meets a ray with a one-sided plane in world space, then, when a side of its size is finite,
 * checks the meeting point against a rectangle in local axes.
 */
#include "engine/physics/PlaneCollider.h"

#include <cmath>

#include "engine/scene/Transform.h"

namespace engine {

std::optional<ColliderHit> PlaneCollider::Intersect(glm::vec3 origin, glm::vec3 direction,
                                                    float maxDistance) const {
    const Transform& t = transform();
    const glm::vec3 normal = glm::normalize(t.up());
    const glm::vec3 point = t.TransformPoint(center);
    const float approach = glm::dot(direction, normal);
    if (!(approach < -1e-7f)) {
        return std::nullopt;  // from behind, or along the surface
    }
    // From 2 units above, looking straight down, this is -2 / -1 = 2. From below the surface it
    // comes out negative.
    const float distance = glm::dot(point - origin, normal) / approach;
    if (distance < 0.0f || distance > maxDistance) {
        return std::nullopt;
    }
    if (std::isfinite(size.x) || std::isfinite(size.y)) {
        // Bounds in the plane's own axes, scaled with the object.
        const glm::vec3 local = t.InverseTransformPoint(origin + direction * distance) - center;
        // An infinite side passes at once; the negated form makes NaN count as outside.
        if (!(std::abs(local.x) <= std::abs(size.x) * 0.5f &&
              std::abs(local.z) <= std::abs(size.y) * 0.5f)) {
            return std::nullopt;
        }
    }
    return ColliderHit{distance, normal};
}

}  // namespace engine
