/*
 * Flies a missile in two phases, split by the exploded flag. In flight, Update turns it towards
 * the drone, tests for a hit and only then moves it. Explode swaps the body for the explosion,
 * after which Update waits for the particles to die and removes the object. ShootAt has to come
 * before the first Update, because a missile with no drone explodes at once.
 */
#include "world/Missile.h"

#include <algorithm>

#include "core/IdleManager.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/math/Rotation.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "services/GameManager.h"
#include "world/DroneRecon.h"

namespace game {

void Missile::ShootAt(DroneRecon& drone) {
    _drone = &drone;
}

DroneRecon* Missile::drone() const {
    return _drone.get();
}

void Missile::Explode() {
    if (missileVisual) {
        missileVisual->SetActive(false);
    }
    if (missileExplosion) {
        missileExplosion->SetActive(true);
    }
    exploded = true;
}

void Missile::Update() {
    const float dt = engine::Time::deltaTime();
    engine::Transform& t = transform();
    if (exploded) {
        const engine::ParticleSystem* explosion =
            missileExplosion ? missileExplosion->GetComponentInChildren<engine::ParticleSystem>()
                             : nullptr;
        // A missing explosion object or particle system counts as finished, so the missile is
        // still removed on the update after it exploded.
        if (!explosion || !explosion->IsAlive()) {
            scene().Destroy(&gameObject());
        }
        return;
    }
    DroneRecon* target = _drone.get();
    if (!target) {
        // The drone ended its flight first: nothing to hit, nothing to pay.
        Explode();
        return;
    }
    const glm::vec3 to = target->transform().position() - t.position();
    // The turn is capped by frame time: at 20 radians per second a frame of 0.02 seconds allows
    // 0.4, about 23 degrees.
    const glm::vec3 heading = engine::math::RotateTowards(t.forward(), to, angularSpeed * dt, 0.0f);
    t.setRotation(engine::math::LookRotation(heading));
    if (glm::length(to) < HitDistance) {
        if (GameManager* services = GameManager::instance()) {
            services->HeavyHaptic();
        }
        if (IdleManager* manager = IdleManager::instance()) {
            // Reported while the drone still exists; its object is destroyed below.
            manager->DroneKill(*target);
        }
        Explode();
        scene().Destroy(&target->gameObject());
        return;
    }
    _speed = std::min(_speed + dt * acceleration, topSpeed);
    t.setPosition(t.position() + t.forward() * (_speed * dt));
}

}  // namespace game
