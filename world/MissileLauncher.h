#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace game {

class DroneRecon;
class Missile;

// The base's missile launcher, one per scene. Marked drones queue here, oldest first; the
// turret swings towards the oldest, nearly level until the drone is within about 72.5
// degrees to the side, then lifts to it, and fires one homing missile as soon as it points
// within about 11.5 degrees of it. After the last missile is away it keeps following the
// most recently marked drone; with no live target it holds its heading and levels out,
// three times more slowly. At most one missile leaves per frame.
class MissileLauncher : public engine::Component {
public:
    // The launcher, or nullptr when the scene has none.
    static MissileLauncher* instance() { return _instance; }

    // The rotating part that aims; missiles start at its position and rotation.
    engine::Ref<engine::Transform> turret;
    // Smoothing time of the turret's rotation, seconds: larger turns more slowly.
    float speed = 500.0f;
    engine::Prefab<Missile> missileTemplate;

    // Marked drones waiting for a missile, oldest first. A drone destroyed while waiting
    // leaves the queue at the launcher's next update, with no missile fired at it.
    std::vector<engine::Ref<DroneRecon>> drones;
    // The most recently marked drone, followed after its missile is away.
    engine::Ref<DroneRecon> trackingDrone;
    // The turret's forward direction at wake.
    glm::vec3 defaultDirection{0.0f, 0.0f, 1.0f};
    // Rotational velocity of the turret smoothing, one component per quaternion component
    // (x, y, z, w).
    glm::vec4 qAccel{0.0f};

    // Below this horizontal dot product between aim and turret the turret swings round level.
    static constexpr float LevelledTurnDot = 0.3f;
    // Above this dot product between aim and turret a queued drone is fired at.
    static constexpr float FireDot = 0.98f;

    // Queues a drone, marks it and makes it the tracked one.
    void ShootDrone(DroneRecon& drone);
    // Stops tracking the drone if it is the tracked one.
    void DontTrack(DroneRecon& drone);

    // Critically damped smoothing of a rotation towards a target, component by component
    // with the scalar smooth-damp over this frame's time, taking the nearer of the two
    // equivalent targets. `deriv` is the velocity state, kept at right angles to the result.
    // A frame of no time returns `rot` unchanged.
    static glm::quat SmoothDamp(glm::quat rot, glm::quat target, glm::vec4& deriv, float time);

    // The turret still swings toward its aim (or levels out): its heading when the next drone
    // is marked decides when that missile leaves, and the smoothing of one long frame is not
    // that of many short ones. False once it has settled, to well under a degree a second.
    bool IsTurning() const { return _turning; }

    ~MissileLauncher() override;
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    static inline MissileLauncher* _instance = nullptr;
    bool _turning = false;
};

}  // namespace game
