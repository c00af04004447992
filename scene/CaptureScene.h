#pragma once

#include <vector>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"

namespace game {

struct MainHud;
class TemplatePhotographer;
class UABuildManager;

// The marketing capture tools of the main scene. The capture mode is always there, with its
// three alternative cameras (a wide view over the base, a low view from the tent, and the
// view that rides on a recon drone), its camera buttons and its exit button; in a normal build
// it is not included: it hides its buttons and switches itself off at start, and the game's
// view and interface stay as they are. The template photographer, which writes pictures at
// start, is only built into a capture build.
class CaptureScene {
public:
    struct Options {
        // A capture build: the camera buttons show and the template snapshots are taken.
        bool includeInBuild = false;
    };

    engine::Ref<UABuildManager> buildManager;
    std::vector<engine::Ref<engine::Camera>> cameras;
    std::vector<engine::Ref<engine::GameObject>> cameraButtons;
    engine::Ref<engine::GameObject> exitButton;
    engine::Ref<TemplatePhotographer> photographer;  // capture builds only

    // Builds under an open construction scope. `mainCamera` is the game's camera.
    static CaptureScene Build(engine::Scene& scene, const MainHud& hud, engine::Camera* mainCamera,
                              const Options& options);

    // The camera put on a followed drone: tagged as the main camera, so it is the one drawn
    // while the game's camera is off.
    static engine::Prefab<engine::Camera> FollowCameraTemplate();
};

}  // namespace game
