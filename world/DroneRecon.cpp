/*
 * Start moves the drone back from its spawn point along a random heading, Update flies it forward
 * until the flight length is used up, and SetTargetted marks it without altering the flight.
 */
#include "world/DroneRecon.h"

#include "engine/math/Random.h"
#include "engine/math/Rotation.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "services/GameManager.h"

namespace game {

void DroneRecon::Start() {
    if (targetUI) {
        targetUI->SetActive(false);
    }
    engine::Transform& t = transform();
    const glm::vec3 spawn = t.position();
    glm::vec3 euler = engine::math::EulerAngles(t.rotation());
    euler.y = engine::Random::Range(0.0f, 360.0f);
    t.setRotation(engine::math::Euler(euler));
    const float r1 = engine::Random::Range(-StartScatter, StartScatter);
    const float r2 = engine::Random::Range(-StartScatter, StartScatter);
    // Read after the new rotation is set, so that the step back and the later flight follow the
    // same line.
    const glm::vec3 f = t.forward();
    // The scatter shifts the whole path, not just its start: heading along +z with r1 = 10, the
    // drone passes the spawn point 10 units to the side.
    t.setPosition({spawn.x + r1 - StartBehind * f.x, spawn.y - StartBehind * f.y,
                   spawn.z + r2 - StartBehind * f.z});
}

void DroneRecon::Update() {
    const float step = speed * engine::Time::deltaTime();
    engine::Transform& t = transform();
    t.setPosition(t.position() + t.forward() * step);
    _distanceTravelled += step;
    // At the default speed of 30 the flight lasts about 400 / 30 = 13.3 s.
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
