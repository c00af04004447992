#pragma once

#include <glm/glm.hpp>

#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "scene/SceneNames.h"

namespace game {

class DroneRecon;
class IdleManager;
class Missile;
class MissileLauncher;
class Reward;
class TouchManager;
class UIRewardDroneKill;

// The drone defence of the main scene: the main camera with the touch input that pans it,
// the ground plane the touches and the big reward cast against, the missile launcher, the
// interface pop-up of drone kills and the bonus-video offer button, and the templates of
// the drone, the missile and the two reward pop-ups. Shapes, layers and particle settings
// live here; their look belongs to the renderer.
class DroneDefence {
public:
    // Layers of the ground plane and of the drones' colliders.
    static constexpr int GroundLayer = scene_names::GroundLayer;
    static constexpr int DroneLayer = scene_names::DroneLayer;
    static constexpr engine::LayerMask GroundMask = scene_names::GroundMask;
    static constexpr engine::LayerMask DroneMask = scene_names::DroneMask;

    // The main camera: it looks down at CameraPitch degrees from CameraStart, at the middle
    // of the base. Framed for 9:16, where the whole base (the tent and launcher in front,
    // the research masts at the back) lies between the two button columns and below the
    // status plate; taller phones keep that horizontal field of view and see more above
    // and below.
    static constexpr glm::vec3 CameraStart{2.0f, 94.0f, -64.0f};
    static constexpr float CameraPitch = 55.0f;
    static constexpr float CameraFieldOfView = 60.0f;         // vertical, at 9:16
    static constexpr float CameraFieldOfViewAcross = 36.02f;  // the same view's horizontal
    // Panning moves the camera at most this far from its start, so the base stays in view.
    static constexpr glm::vec2 CameraPanMin{CameraStart.x - 12.0f, CameraStart.z - 14.0f};
    static constexpr glm::vec2 CameraPanMax{CameraStart.x + 12.0f, CameraStart.z + 12.0f};
    // Where a drone template stands: its flight passes near here halfway, low over the
    // middle of the base. Drones fly up or down the screen (the camera's heading or its
    // reverse, turned by up to DroneHeadingSpread degrees), the long way across the open
    // middle of the screen between the button columns, and their start is scattered by
    // DroneScatter units only, so that they cross that middle and not behind the buttons.
    static constexpr glm::vec3 DroneSpawn{2.0f, 12.0f, 10.0f};
    static constexpr float DroneHeadingSpread = 20.0f;
    static constexpr float DroneScatter = 10.0f;
    static constexpr glm::vec3 LauncherPosition{18.0f, 0.0f, -8.0f};
    // Smoothing time of the turret, seconds.
    static constexpr float TurretSmoothing = 0.2f;

    engine::Ref<engine::Camera> camera;
    engine::Ref<TouchManager> touchManager;
    engine::Ref<MissileLauncher> launcher;
    engine::Ref<UIRewardDroneKill> rewardDroneKill;
    engine::Ref<engine::GameObject> rvButton;

    // Builds it all into the scene under an open construction scope, puts the interface
    // pieces under `interfaceRoot`, and wires the central game state's templates, masks
    // and offer button.
    static DroneDefence Build(engine::Scene& scene, IdleManager& manager,
                              engine::Transform& interfaceRoot);

    // A drone at DroneSpawn on the drone layer: sphere collider, the drone, its blinking
    // light and its marker, built hidden.
    static engine::Prefab<DroneRecon> DroneTemplate();
    // A missile with its body and its hidden explosion.
    static engine::Prefab<Missile> MissileTemplate();
    // The drone-kill pop-up, and the bigger one of the big rewards.
    static engine::Prefab<Reward> RewardTemplate();
    static engine::Prefab<Reward> BigRewardTemplate();
};

}  // namespace game
