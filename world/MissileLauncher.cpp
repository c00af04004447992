/*
 * Aims a turret at queued drones and fires missiles at them. ShootDrone fills the queue and sets
 * the tracked drone; each Update drops dead entries, chooses an aim, eases the turret towards it
 * and may then fire at the front entry. The smoothing velocity in qAccel carries over between
 * frames, so a turn depends on earlier frames as well as on the current aim.
 */
#include "world/MissileLauncher.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/math/Math.h"
#include "engine/math/Rotation.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "world/DroneRecon.h"
#include "world/Missile.h"

namespace game {

namespace {

constexpr glm::vec3 kForward{0.0f, 0.0f, 1.0f};

// The direction flattened onto the ground, or none when it points straight up or down.
bool Flatten(glm::vec3 direction, glm::vec3& flat) {
    direction.y = 0.0f;
    const float length = glm::length(direction);
    // Dividing by a length this small would give a meaningless direction, so flat is left
    // untouched and the result must be checked before using it.
    if (length < 1e-6f) {
        return false;
    }
    flat = direction / length;
    return true;
}

}  // namespace

MissileLauncher::~MissileLauncher() {
    if (_instance == this) {
        _instance = nullptr;
    }
}

void MissileLauncher::Awake() {
    _instance = this;
    drones.clear();
    if (turret) {
        defaultDirection = turret->forward();
    }
}

void MissileLauncher::OnDestroy() {
    if (_instance == this) {
        _instance = nullptr;
    }
}

void MissileLauncher::ShootDrone(DroneRecon& drone) {
    drones.emplace_back(&drone);
    drone.SetTargetted();
    trackingDrone = &drone;
}

void MissileLauncher::DontTrack(DroneRecon& drone) {
    if (trackingDrone == &drone) {
        trackingDrone.reset();
    }
}

glm::quat MissileLauncher::SmoothDamp(glm::quat rot, glm::quat target, glm::vec4& deriv,
                                      float time) {
    const float dt = engine::Time::deltaTime();
    if (dt < std::numeric_limits<float>::denorm_min()) {
        return rot;
    }
    // A quaternion and its negative are the same rotation; without the flip a negative dot would
    // send the components the long way round.
    const float sign = glm::dot(rot, target) > 0.0f ? 1.0f : -1.0f;
    const glm::vec4 from{rot.x, rot.y, rot.z, rot.w};
    const glm::vec4 to = sign * glm::vec4(target.x, target.y, target.z, target.w);
    constexpr float kUnlimited = std::numeric_limits<float>::infinity();
    glm::vec4 result;
    for (int i = 0; i < 4; ++i) {
        result[i] = engine::math::SmoothDamp(from[i], to[i], deriv[i], time, kUnlimited, dt);
    }
    // Smoothing four components separately leaves unit length, so it is restored here. The
    // velocity's part along the result is then removed, since it would change the length and not
    // the rotation.
    result = glm::normalize(result);
    deriv -= result * (glm::dot(deriv, result) / glm::dot(result, result));
    return glm::quat(result.w, result.x, result.y, result.z);
}

void MissileLauncher::Update() {
    if (!turret) {
        return;
    }
    // Drones that ended their flight while waiting leave the queue: nothing is fired at them.
    drones.erase(std::remove_if(drones.begin(), drones.end(),
                                [](const engine::Ref<DroneRecon>& d) { return !d; }),
                 drones.end());

    engine::Transform& t = *turret;
    // While any drone waits, the front one is the aim, even though trackingDrone may be a newer
    // mark.
    const DroneRecon* target = !drones.empty() ? drones.front().get() : trackingDrone.get();
    const glm::vec3 forward = t.forward();
    float smoothing = speed;
    glm::vec3 aim = forward;
    if (target) {
        aim = glm::normalize(target->transform().position() - t.position());
    } else {
        smoothing = 3.0f * speed;
    }

    // Swing round level first; lift only once the target is within the sideways angle.
    glm::vec3 flatAim;
    glm::vec3 flatForward;
    // A drone 90 degrees to the side gives a dot of 0, below 0.3, so the turret swings level; at
    // 60 degrees the dot is 0.5 and it lifts. When either direction is vertical this is false.
    const bool sideways = Flatten(aim, flatAim) && Flatten(forward, flatForward) &&
                          glm::dot(flatAim, flatForward) < LevelledTurnDot;
    if (sideways || !target) {
        glm::vec3 euler = engine::math::EulerAngles(engine::math::LookRotation(aim));
        // The x component itself, read as degrees: 0 for a turret that starts level.
        euler.x = defaultDirection.x;
        aim = engine::math::Euler(euler) * kForward;
    }

    const glm::quat q = SmoothDamp(engine::math::LookRotation(forward),
                                   engine::math::LookRotation(aim), qAccel, smoothing);
    // Rebuilding the rotation from the smoothed forward alone keeps roll from the component-wise
    // smoothing out of the turret.
    t.setRotation(engine::math::LookRotation(q * kForward));
    constexpr float kSettledRate = 1e-3f;  // quaternion units a second
    constexpr float kSettledDot = 1.0f - 1e-7f;
    // Both tests are needed: a turret sweeping through its aim points well but still has velocity,
    // and one just starting has little velocity but points elsewhere.
    _turning = glm::length(qAccel) > kSettledRate || glm::dot(aim, t.forward()) < kSettledDot;

    if (!drones.empty() && glm::dot(aim, t.forward()) > FireDot) {
        DroneRecon& drone = *drones.front();
        // The reference is taken before the erase, which removes the queue's entry and not the
        // drone.
        drones.erase(drones.begin());
        Missile* missile = missileTemplate
                               ? scene().Instantiate(missileTemplate, t.position(), t.rotation())
                               : nullptr;
        if (missile) {
            missile->ShootAt(drone);
        }
    }
}

}  // namespace game
