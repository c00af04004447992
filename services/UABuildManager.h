#pragma once

#include <vector>

#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"

namespace game {

class DroneRecon;

// The capture mode of marketing builds: camera buttons switch from the game's view to
// alternative cameras with the interface swapped for a capture one; camera 2 rides along
// with a flying recon drone. In a build that does not include it, it hides its buttons and
// switches itself off at start.
class UABuildManager : public engine::Component {
public:
    // The view that follows a drone.
    static constexpr int kFollowCamera = 2;
    // The name of the follow camera the manager puts on a drone.
    static constexpr const char* kFollowCameraName = "dragon camera";

    static UABuildManager* instance() { return _instance; }

    bool includeInBuild = false;
    engine::Ref<engine::Camera> mainCamera;
    std::vector<engine::Ref<engine::Camera>> cameras;
    std::vector<engine::Ref<engine::GameObject>> UIToTurnOff;
    std::vector<engine::Ref<engine::GameObject>> UIToTurnOn;
    std::vector<engine::Ref<engine::GameObject>> cameraButtons;
    // Template of the camera that follows a drone.
    engine::Prefab<engine::Camera> cameraTemplate;

    // -1: the game's view; 0 or more: that alternative camera.
    void SetCamera(int cameraIndex);
    void OnCancelPressed() { SetCamera(-1); }

    bool followMeteor() const { return _followMeteor; }
    DroneRecon* meteorToFollow() const { return _meteorToFollow.get(); }
    // The camera riding on the followed drone, if any.
    engine::Camera* followCamera() const { return _followCamera.get(); }

    ~UABuildManager() override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SetInterface(bool capture);
    void SetMainCameraActive(bool active);
    void DropFollowCamera();

    static inline UABuildManager* _instance = nullptr;
    bool _followMeteor = false;
    engine::Ref<DroneRecon> _meteorToFollow;
    engine::Ref<engine::Camera> _followCamera;
};

}  // namespace game
