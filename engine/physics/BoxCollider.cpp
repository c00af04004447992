/*
 * Answers ray casts and corner queries for a box that may be turned and scaled, reading the
 * object's matrix anew on each call. Intersect carries the ray into local space, where the box is
 * axis-aligned, narrows it against one pair of faces at a time and brings the normal back to the
 * world. WorldCorners goes the other way, from local corners out to the world.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>
#include <glm/gtc/matrix_inverse.hpp>
#include <utility>

#include "engine/scene/Transform.h"

namespace engine {

std::optional<ColliderHit> BoxCollider::Intersect(glm::vec3 origin, glm::vec3 direction,
                                                  float maxDistance) const {
    const glm::mat4 toWorld = transform().localToWorldMatrix();
    if (std::abs(glm::determinant(toWorld)) < 1e-12f) {
        return std::nullopt;  // flattened by a zero scale
    }
    // Slabs in local space. The ray's parameter is the same in both spaces because the map
    // is affine, so t stays a world distance along the normalised world direction.
    const glm::mat4 toLocal = glm::inverse(toWorld);
    const glm::vec3 o = glm::vec3(toLocal * glm::vec4(origin, 1.0f));
    const glm::vec3 d = glm::vec3(toLocal * glm::vec4(direction, 0.0f));
    const glm::vec3 half = glm::abs(size) * 0.5f;
    const glm::vec3 lo = center - half;
    const glm::vec3 hi = center + half;

    float tEnter = -std::numeric_limits<float>::infinity();
    float tExit = std::numeric_limits<float>::infinity();
    int enterAxis = -1;
    float enterSign = 0.0f;
    for (int axis = 0; axis < 3; ++axis) {
        // A ray parallel to this pair of faces either lies between them for its whole length or
        // misses the box. Dividing by d here could give infinities or NaN.
        if (std::abs(d[axis]) < 1e-12f) {
            if (o[axis] < lo[axis] || o[axis] > hi[axis]) {
                return std::nullopt;
            }
            continue;
        }
        float t0 = (lo[axis] - o[axis]) / d[axis];
        float t1 = (hi[axis] - o[axis]) / d[axis];
        float sign = -1.0f;  // entering through the low face
        if (t0 > t1) {
            std::swap(t0, t1);
            sign = 1.0f;
        }
        // The box is entered at the latest slab entry and left at the earliest slab exit. A ray
        // from (-3, 0, 0) along +x at a unit box on the origin gives t0 = 2.5 and t1 = 3.5, so it
        // hits at 2.5 with normal -x.
        if (t0 > tEnter) {
            tEnter = t0;
            enterAxis = axis;
            enterSign = sign;
        }
        tExit = std::min(tExit, t1);
        if (tEnter > tExit) {
            return std::nullopt;
        }
    }
    if (enterAxis < 0 || tEnter < 0.0f || tEnter > maxDistance) {
        return std::nullopt;  // starts inside, points away, or too far
    }
    glm::vec3 localNormal(0.0f);
    localNormal[enterAxis] = enterSign;
    // The inverse transpose keeps the normal perpendicular to its face under a non-uniform scale.
    const glm::vec3 normal =
        glm::normalize(glm::vec3(glm::inverseTranspose(toWorld) * glm::vec4(localNormal, 0.0f)));
    return ColliderHit{tEnter, normal};
}

std::array<glm::vec3, 8> BoxCollider::WorldCorners() const {
    const glm::mat4 toWorld = transform().localToWorldMatrix();
    const glm::vec3 half = size * 0.5f;
    std::array<glm::vec3, 8> corners;
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 local =
            center + glm::vec3((i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y,
                               (i & 4) ? half.z : -half.z);
        corners[i] = glm::vec3(toWorld * glm::vec4(local, 1.0f));
    }
    return corners;
}

}  // namespace engine
