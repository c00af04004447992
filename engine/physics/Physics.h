#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <limits>
#include <optional>
#include <vector>

#include "engine/physics/Ray.h"

namespace engine {

class Collider;
class GameObject;

// A 32-bit set of layers: layer n is bit 1 << n.
using LayerMask = std::uint32_t;

constexpr LayerMask LayerBit(int layer) {
    return (layer >= 0 && layer < 32) ? (LayerMask{1} << layer) : LayerMask{0};
}

enum class TriggerInteraction { Ignore, Collide };

struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
    // The collider that was hit; valid until the end of the frame.
    Collider* collider = nullptr;

    // The object the hit collider is on.
    GameObject* gameObject() const;
};

// Ray casts against the colliders of the active scene (enabled, on active objects).
class Physics {
public:
    static constexpr LayerMask AllLayers = 0xFFFFFFFFu;

    // The nearest collider on a layer in `layerMask` that the ray enters within
    // `maxDistance`; none when nothing is hit or the direction is zero. Colliders the ray
    // starts inside are not hit.
    static std::optional<RaycastHit> Raycast(
        glm::vec3 origin, glm::vec3 direction,
        float maxDistance = std::numeric_limits<float>::infinity(), LayerMask layerMask = AllLayers,
        TriggerInteraction triggers = TriggerInteraction::Collide);
    static std::optional<RaycastHit> Raycast(
        const Ray& ray, float maxDistance = std::numeric_limits<float>::infinity(),
        LayerMask layerMask = AllLayers,
        TriggerInteraction triggers = TriggerInteraction::Collide) {
        return Raycast(ray.origin, ray.direction, maxDistance, layerMask, triggers);
    }

    // Enabled colliders on active objects, in the order they were enabled (any scene).
    static const std::vector<Collider*>& colliders();

private:
    friend class Collider;
    class GameObject;
    static void Register(Collider& collider);
    static void Unregister(Collider& collider);
};

}  // namespace engine
