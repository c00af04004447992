/*
 * Keeps one process-wide list of colliders and finds the nearest one a ray enters. Register and
 * Unregister maintain the list; Raycast walks it in order, filters by scene, layer, trigger and
 * active state, and leaves the geometry to the shape's own Intersect.
 */
#include "engine/physics/Physics.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {
// Built on first use, so the list exists however early the first collider registers.
std::vector<Collider*>& Registry() {
    static std::vector<Collider*> colliders;
    return colliders;
}
}  // namespace

GameObject* RaycastHit::gameObject() const {
    return collider ? &collider->gameObject() : nullptr;
}

const std::vector<Collider*>& Physics::colliders() {
    return Registry();
}

void Physics::Register(Collider& collider) {
    auto& colliders = Registry();
    if (std::find(colliders.begin(), colliders.end(), &collider) == colliders.end()) {
        colliders.push_back(&collider);
    }
}

void Physics::Unregister(Collider& collider) {
    auto& colliders = Registry();
    colliders.erase(std::remove(colliders.begin(), colliders.end(), &collider), colliders.end());
}

std::optional<RaycastHit> Physics::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                           LayerMask layerMask, TriggerInteraction triggers) {
    const float length = glm::length(direction);
    Scene* scene = Scene::active();
    // Written as negated comparisons so that a NaN length or distance is turned away too.
    if (!scene || !(length > 0.0f) || !(maxDistance >= 0.0f)) {
        return std::nullopt;
    }
    const glm::vec3 unit = direction / length;
    std::optional<RaycastHit> nearest;
    for (Collider* collider : Registry()) {
        if (&collider->scene() != scene ||
            !(layerMask & LayerBit(collider->gameObject().layer())) ||
            (collider->isTrigger && triggers == TriggerInteraction::Ignore) ||
            !collider->isActiveAndEnabled()) {
            continue;
        }
        // A hit shortens the reach for the colliders after it. At equal distances the one
        // registered first stays, because the test below is strict.
        const float limit = nearest ? nearest->distance : maxDistance;
        if (auto hit = collider->Intersect(origin, unit, limit)) {
            if (!nearest || hit->distance < nearest->distance) {
                nearest =
                    RaycastHit{origin + unit * hit->distance, hit->normal, hit->distance, collider};
            }
        }
    }
    return nearest;
}

}  // namespace engine
