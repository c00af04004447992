#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace game {

class DroneRecon;

// A homing missile fired by the launcher at one drone. It turns towards the drone by a
// limited angle per second and speeds up to its top speed; within 1.0 of the drone it hits:
// the kill is reported to the central game state, the drone is destroyed and the missile
// explodes. It is destroyed once its explosion's particles have died.
// A missile whose drone is gone before the hit (the drone ended its flight) explodes where
// it is, paying nothing, and goes the same way: it never stays in the world.
class Missile : public engine::Component {
public:
    // Closer than this to the drone is a hit, whichever way the missile points.
    static constexpr float HitDistance = 1.0f;

    // The missile body, hidden when it explodes.
    engine::Ref<engine::GameObject> missileVisual;
    // The explosion, shown when it explodes; carries a particle system.
    engine::Ref<engine::GameObject> missileExplosion;
    // Speed gained per second, units per second squared.
    float acceleration = 30.0f;
    // Speed limit, units per second.
    float topSpeed = 100.0f;
    // The most the missile turns per second, radians.
    float angularSpeed = 20.0f;
    bool exploded = false;

    void ShootAt(DroneRecon& drone);
    DroneRecon* drone() const;
    // Current speed, units per second.
    float speed() const { return _speed; }

    void Update() override;

private:
    void Explode();

    engine::Ref<DroneRecon> _drone;
    float _speed = 0.0f;
};

}  // namespace game
