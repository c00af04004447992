/*
 * Ties a collider's place in the ray-cast registry to its enable and disable calls.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/Physics.h"

namespace engine {

Collider::~Collider() = default;

void Collider::OnEnable() {
    Physics::Register(*this);
}

void Collider::OnDisable() {
    Physics::Unregister(*this);
}

}  // namespace engine
