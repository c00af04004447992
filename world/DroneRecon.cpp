/*
 * Sends an enemy drone on one straight flight with a random heading and ends it. Waking settles
 * the heading first and then the start point behind the spawn along it; each update after that
 * moves the drone along its forward and adds up the distance until it destroys its own object.
 * Marking the drone leaves the flight unchanged.
 */
#include "world/DroneRecon.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Random.h"
#include "engine/math/Rotation.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "services/GameManager.h"

namespace game {

void DroneRecon::Awake() {
    if (targetUI) {
        targetUI->SetActive(false);
    }
    engine::Transform& t = transform();
    const glm::vec3 spawn = t.position();
    glm::vec3 euler = engine::math::EulerAngles(t.rotation());
    if (headingSpread >= AnyHeading) {
        euler.y = engine::Random::Range(0.0f, 360.0f);
    } else {
        // One draw over both cones: the first half turns the authored heading, the second
        // its reverse.
        const float spread = std::max(headingSpread, 0.0f);
        const float draw = engine::Random::Range(0.0f, 4.0f * spread);
        // With a spread of 20 the draw runs from 0 to 80: 10 turns by 10 - 20 = -10, and 50 turns
        // by 50 - 60 + 180 = 170.
        const float turn = draw < 2.0f * spread ? draw - spread : draw - 3.0f * spread + 180.0f;
        euler.y = std::fmod(euler.y + turn + 360.0f, 360.0f);
    }
    t.setRotation(engine::math::Euler(euler));
    const float r1 = engine::Random::Range(-startScatter, startScatter);
    const float r2 = engine::Random::Range(-startScatter, startScatter);
    // Read after the new rotation is set, so the start lies behind the drone on its final heading.
    const glm::vec3 f = t.forward();
    t.setPosition({spawn.x + r1 - StartBehind * f.x, spawn.y - StartBehind * f.y,
                   spawn.z + r2 - StartBehind * f.z});
}

void DroneRecon::Update() {
    const float step = speed * engine::Time::deltaTime();
    engine::Transform& t = transform();
    t.setPosition(t.position() + t.forward() * step);
    _distanceTravelled += step;
    if (_distanceTravelled > FlightLength) {
        scene().Destroy(&gameObject());
    }
}

void DroneRecon::SetTargetted() {
    _targetted = true;
    if (GameManager* services = GameManager::instance()) {
        services->MediumHaptic();
    }
    if (auto* collider = gameObject().GetComponent<engine::SphereCollider>()) {
        collider->setEnabled(false);
    }
    if (targetUI) {
        targetUI->SetActive(true);
    }
}

}  // namespace game
