/*
 * Assembles the capture tools around one UABuildManager, which is created first because the
 * cameras, buttons and interface lists are all registered in it. The order of kCameras carries
 * through everything: it sets the order of the manager's cameras and the index each button passes
 * to SetCamera. The returned CaptureScene holds references to much of what was registered, for
 * callers that need the parts. Without a canvas the buttons and the exit are skipped, and their
 * references stay empty.
 */
#include "scene/CaptureScene.h"

#include <string>

#include "engine/math/Rotation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "scene/DroneDefence.h"
#include "scene/MainHud.h"
#include "scene/MainScene.h"
#include "scene/PanelKit.h"
#include "scene/SceneNames.h"
#include "services/TemplatePhotographer.h"
#include "services/UABuildManager.h"
#include "world/DroneRecon.h"
#include "world/Missile.h"
#include "world/Reward.h"
#include "world/Worker.h"

namespace game {

namespace {

using namespace panel_kit;

struct CameraPlace {
    const char* name;
    glm::vec3 position;
    glm::vec3 euler;  // degrees
};

// Index 2 stands in while the drone-following view waits for a drone.
constexpr CameraPlace kCameras[] = {
    {"Capture Camera Wide", {-38.0f, 70.0f, -70.0f}, {38.0f, 30.0f, 0.0f}},
    {"Capture Camera Low", {6.0f, 4.0f, -34.0f}, {8.0f, -8.0f, 0.0f}},
    {"Capture Camera Sky", {0.0f, 20.0f, -50.0f}, {-10.0f, 0.0f, 0.0f}},
};

// The side of every square button here; the column's height and the spacing of its buttons are
// worked out from it.
constexpr float kButtonSize = Metrics::TouchTarget;

engine::Camera& AlternativeCamera(engine::Scene& scene, const CameraPlace& place) {
    auto& object = scene.CreateGameObject(place.name);
    // Tagged like the game's camera, so that it is the one drawn while that one is off.
    object.setTag(scene_names::MainCameraTag);
    object.transform().setPosition(place.position);
    object.transform().setRotation(engine::math::Euler(place.euler));
    auto& camera = object.AddComponent<engine::Camera>();
    camera.setClipPlanes(1.0f, 800.0f);
    // Starts inactive, because it shares its tag with the game's camera and must not compete with
    // it for being drawn.
    object.SetActive(false);
    return camera;
}

// Wraps a prefab of one component type as a prefab of its transform, so that templates of
// different types fit in one list. The prefab is captured by value, so the wrapper doesn't depend
// on the caller's argument staying alive. A failed build passes through as null.
template <class T>
engine::Prefab<engine::Transform> AsTransform(engine::Prefab<T> prefab) {
    return engine::Prefab<engine::Transform>([prefab](engine::Scene& scene) -> engine::Transform* {
        T* root = prefab.Build(scene);
        return root ? &root->transform() : nullptr;
    });
}

// The reward pop-up as a payout shows it: its amount in place (a template holds no text).
engine::Prefab<engine::Transform> RewardAsShown() {
    return engine::Prefab<engine::Transform>([](engine::Scene& scene) -> engine::Transform* {
        Reward* reward = DroneDefence::RewardTemplate().Build(scene);
        if (!reward) {
            return nullptr;
        }
        // A reward without a text object is still returned, only with no amount on it.
        if (engine::WorldText* text = reward->rewardText.get()) {
            text->setText(RewardAmountText(IdleNumber(250.0), false));
        }
        return &reward->transform();
    });
}

}  // namespace

// Uses the same clip planes as the fixed cameras, but sets no position and leaves the object
// active, so a camera built from this is live at once.
engine::Prefab<engine::Camera> CaptureScene::FollowCameraTemplate() {
    return engine::Prefab<engine::Camera>([](engine::Scene& scene) {
        auto& object = scene.CreateGameObject("Follow Camera");
        object.setTag(scene_names::MainCameraTag);
        auto& camera = object.AddComponent<engine::Camera>();
        camera.setClipPlanes(1.0f, 800.0f);
        return &camera;
    });
}

CaptureScene CaptureScene::Build(engine::Scene& scene, const MainHud& hud,
                                 engine::Camera* mainCamera, const Options& options) {
    CaptureScene built;
    auto& root = scene.CreateGameObject(scene_names::CaptureMode);
    UABuildManager& manager = root.AddComponent<UABuildManager>();
    built.buildManager = &manager;
    manager.includeInBuild = options.includeInBuild;
    manager.mainCamera = mainCamera;
    manager.cameraTemplate = FollowCameraTemplate();
    for (const CameraPlace& place : kCameras) {
        engine::Camera& camera = AlternativeCamera(scene, place);
        // The two lists are filled in the same pass, so an index means the same camera in both.
        manager.cameras.emplace_back(&camera);
        built.cameras.emplace_back(&camera);
    }
    // Only the safe area is listed for turning off. The camera column and the exit are parented to
    // the canvas directly, not to the safe area, so they are shown and hidden through their own
    // lists.
    if (hud.safeArea) {
        manager.UIToTurnOff.emplace_back(&hud.safeArea->gameObject());
    }

    if (hud.canvas) {
        engine::RectTransform& canvas = hud.canvas->rectTransform();
        // The camera buttons: a column on the right, under the status read-outs.
        engine::RectTransform& column = Node(
            scene, scene_names::CaptureCameraButtons, canvas, {1.0f, 1.0f},
            {kButtonSize, 3.0f * kButtonSize + 2.0f * Metrics::Gap}, {-Metrics::Margin, -480.0f});
        // The handlers keep a reference they can test, not a raw pointer, so a press does nothing
        // once the reference is empty.
        engine::Ref<UABuildManager> target = &manager;
        for (int index = 0; index < static_cast<int>(built.cameras.size()); ++index) {
            // Labels count from 1 and indices from 0, so button "2" selects camera 1. Each button
            // sits one size plus one gap below the last; the third is two such steps down, which
            // fills the column's height of three sizes and two gaps. A fourth camera would need a
            // taller column.
            engine::RectTransform& node =
                Node(scene, "Capture Camera " + std::to_string(index + 1), column, {0.5f, 1.0f},
                     glm::vec2(kButtonSize),
                     {0.0f, -static_cast<float>(index) * (kButtonSize + Metrics::Gap)});
            engine::Button& button = MakeButton(node, std::to_string(index + 1), Metrics::Header,
                                                Palette::HudButton, Palette::Text);
            button.onClick().Subscribe(&manager, [target, index] {
                if (target) {
                    target->SetCamera(index);
                }
            });
        }
        // The column is registered as a single object, so all its buttons show or hide together.
        manager.cameraButtons.emplace_back(&column.gameObject());
        built.cameraButtons.emplace_back(&column.gameObject());

        // The capture view's only interface: the way back, in the panels' close corner.
        engine::RectTransform& exit =
            Node(scene, "Capture Exit", canvas, {1.0f, 1.0f}, glm::vec2(kButtonSize),
                 {-Metrics::Margin, -Metrics::Margin});
        engine::Button& exitButton =
            MakeButton(exit, "\u00D7", 72.0f, theme::CloseButton, Palette::Text);
        exitButton.onClick().Subscribe(&manager, [target] {
            if (target) {
                target->OnCancelPressed();
            }
        });
        // Hidden from the start, since it is listed among the things to turn on.
        exit.gameObject().SetActive(false);
        manager.UIToTurnOn.emplace_back(&exit.gameObject());
        built.exitButton = &exit.gameObject();
    }

    if (options.includeInBuild) {
        auto& snapshots = scene.CreateGameObject(scene_names::TemplateSnapshots);
        TemplatePhotographer& photographer = snapshots.AddComponent<TemplatePhotographer>();
        photographer.templates = {AsTransform(DroneDefence::DroneTemplate()),
                                  AsTransform(DroneDefence::MissileTemplate()),
                                  AsTransform(MainScene::WorkerTemplate()), RewardAsShown()};
        // The offsets and turns run parallel to the templates, four entries each. The third of
        // each belongs to the worker: 1.25 down, 3 back along z, and turned by 180 degrees. Adding
        // or moving a template means changing all three lists.
        photographer.offsets = {
            {0.0f, 0.0f, 4.0f}, {0.0f, 0.0f, -4.0f}, {0.0f, -1.25f, -3.0f}, {0.0f, 0.0f, 0.0f}};
        photographer.yRots = {30.0f, 90.0f, 180.0f, 0.0f};
        built.photographer = &photographer;
    }
    return built;
}

}  // namespace game
