#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RoundedImage.h"
#include "engine/ui/Text.h"
#include "scene/CaptureScene.h"
#include "scene/DroneDefence.h"
#include "scene/FactoryPanels.h"
#include "scene/MainHud.h"
#include "scene/ProgressVisuals.h"
#include "scene/ServicePanels.h"
#include "scene/UpgradePanels.h"

namespace game {

class AchievementManager;
class Exporter;
class Factory;
class GameManager;
class GoldVault;
class IdleManager;
class Recruitment;
class TutorialManager;
class UIMoraleBonus;
class UIOfflineEarnings;
class Worker;

// Builds the game's world into a scene: the central game state with its HUD texts, the
// services, tutorial, achievements and vault singletons, a ground to walk on, the
// recruitment tent, the factories (numbered from 0, each an obstacle with an entry point
// and a holder for its walking workers), an exporter, and the worker template.
// The navigation mesh is built once everything stands. The scene's first frame then runs
// the start-up: world objects register, then the central game state starts.
//
// It is the start of the main scene; tests, the headless run and the benchmarks use it.
class MainScene {
public:
    struct Options {
        // Factories numbered 0 .. factoryCount - 1: the game has six, one per price column
        // of the factories table, each in its own place; any more stand on a ring around the
        // tent's far side.
        int factoryCount = 6;
        // A capture build for marketing pictures (alternative cameras, template snapshots).
        bool captureMode = false;
    };

    // What the scene holds, for callers that drive or inspect it.
    engine::Ref<IdleManager> manager;
    engine::Ref<GameManager> services;
    engine::Ref<TutorialManager> tutorial;
    engine::Ref<AchievementManager> achievements;
    engine::Ref<GoldVault> vault;
    engine::Ref<Recruitment> tent;
    std::vector<engine::Ref<Factory>> factories;  // by number
    engine::Ref<Exporter> exporter;
    engine::Ref<engine::Text> creditsText;
    engine::Ref<engine::Text> creditsRateChangeText;
    engine::Ref<engine::Text> totalWorkersText;
    engine::Ref<engine::Text> goldText;
    engine::Ref<engine::GameObject> notSavingWarning;
    engine::Ref<engine::RoundedImage> workersBar;
    engine::Ref<UIMoraleBonus> morale;
    engine::Ref<UIOfflineEarnings> offlineEarnings;
    engine::Ref<engine::Image> blackSpaceImage;
    // The interface: status read-outs, button groups, blanker, panels layer, pop-ups.
    MainHud hud;
    // The munition upgrade's take-off: its end event completes the upgrade (CharacterBomb).
    engine::Ref<engine::Animator> munitionUpgradeAnimator;
    // The camera, touch input, launcher and drone-kill pop-up (DroneDefence.h).
    DroneDefence droneDefence;
    // The research, boosts and achievements panels, their open buttons and badge.
    UpgradePanels upgradePanels;
    // The factories, munitions and vault panels, the hire button, and the badges.
    FactoryPanels factoryPanels;
    // The options, rating, notifications and bonus-video panels.
    ServicePanels servicePanels;
    // The planet, asteroids, crates, cosmetics, research masts, spinners and munition pictures.
    ProgressVisuals progressVisuals;
    // The capture mode's cameras and buttons (off in a normal build).
    CaptureScene capture;

    // Applies the game's execution order, builds the world and its navigation mesh. Throws
    // std::runtime_error when the mesh cannot be built.
    static MainScene Build(engine::Scene& scene, const Options& options);
    static MainScene Build(engine::Scene& scene) { return Build(scene, Options{}); }

    // The worker template: a navigation agent, an animator walking by root motion at
    // Worker::WalkClipSpeed, the worker and its animation-event listener.
    static engine::Prefab<Worker> WorkerTemplate();
    // The animator description every worker shares.
    static std::shared_ptr<const engine::AnimatorController> WorkerController();

    // Where the tent puts hired workers.
    static constexpr glm::vec3 SpawnPoint{0.0f, 0.0f, -15.0f};
};

}  // namespace game
