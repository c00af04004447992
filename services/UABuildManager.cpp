#include "services/UABuildManager.h"

#include "engine/math/Rotation.h"
#include "engine/scene/Scene.h"
#include "world/DroneRecon.h"

namespace game {

namespace {

// Where the follow camera rides, relative to its drone: behind and high above it, looking
// down at it.
constexpr glm::vec3 kFollowPosition{-3.0f, 35.67f, -22.0f};
constexpr glm::vec3 kFollowEuler{54.75f, 3.5f, 0.0f};

}  // namespace

UABuildManager::~UABuildManager() {
    if (_instance == this) {
        _instance = nullptr;
    }
}

void UABuildManager::Awake() {
    _instance = this;
}

void UABuildManager::OnDestroy() {
    if (_instance == this) {
        _instance = nullptr;
    }
}

void UABuildManager::Start() {
    SetCamera(-1);
    if (!includeInBuild) {
        for (auto& button : cameraButtons) {
            if (button) {
                button->SetActive(false);
            }
        }
        setEnabled(false);
    }
}

void UABuildManager::SetInterface(bool capture) {
    for (auto& object : UIToTurnOff) {
        if (object) {
            object->SetActive(!capture);
        }
    }
    for (auto& object : UIToTurnOn) {
        if (object) {
            object->SetActive(capture);
        }
    }
}

void UABuildManager::SetMainCameraActive(bool active) {
    if (mainCamera) {
        mainCamera->gameObject().SetActive(active);
    }
}

// A follow camera lives only while its drone is followed: leaving the view removes it, so
// switching back and forth never piles cameras up on a drone.
void UABuildManager::DropFollowCamera() {
    if (engine::Camera* camera = _followCamera.get()) {
        scene().Destroy(&camera->gameObject());
    }
    _followCamera.reset();
}

void UABuildManager::SetCamera(int cameraIndex) {
    _meteorToFollow.reset();
    _followMeteor = false;
    DropFollowCamera();
    if (cameraIndex == -1) {
        SetInterface(false);
        for (auto& camera : cameras) {
            if (camera) {
                camera->gameObject().SetActive(false);
            }
        }
        SetMainCameraActive(true);
        return;
    }
    SetInterface(true);
    for (std::size_t i = 0; i < cameras.size(); ++i) {
        if (cameras[i]) {
            cameras[i]->gameObject().SetActive(static_cast<int>(i) == cameraIndex);
        }
    }
    SetMainCameraActive(false);
    if (cameraIndex == kFollowCamera) {
        _followMeteor = true;
    }
}

void UABuildManager::Update() {
    if (!_followMeteor || _meteorToFollow) {
        return;
    }
    // The followed drone is gone (its camera went with it), or none was picked yet.
    _followCamera.reset();
    const std::vector<DroneRecon*> drones = scene().FindObjectsOfType<DroneRecon>();
    if (drones.empty() || !cameraTemplate) {
        SetMainCameraActive(true);  // the game's view until a drone exists
        return;
    }
    DroneRecon* drone = drones.back();
    _meteorToFollow = drone;
    engine::Camera* camera = scene().Instantiate(cameraTemplate);
    if (camera) {
        camera->gameObject().setName(kFollowCameraName);
        camera->transform().SetParent(&drone->transform(), false);
        camera->transform().setLocalPosition(kFollowPosition);
        camera->transform().setLocalRotation(engine::math::Euler(kFollowEuler));
        _followCamera = camera;
    }
    SetMainCameraActive(false);
}

}  // namespace game
