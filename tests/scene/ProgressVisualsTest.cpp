#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/IdleManager.h"
#include "core/IdleNumber.h"
#include "data/GameDataFactories.h"
#include "data/GameDataMunitions.h"
#include "data/GameDataResearch.h"
#include "data/ResearchTierUnlocker.h"
#include "engine/anim/Animator.h"
#include "engine/debug/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "scene/MainScene.h"
#include "scene/ProgressVisuals.h"
#include "scene/SceneNames.h"
#include "scene/WorldLook.h"
#include "services/TemplatePhotographer.h"
#include "services/UABuildManager.h"
#include "tests/core/SaveTestWorld.h"
#include "ui/UIAchievementNotification.h"
#include "ui/UIFactoryWarning.h"
#include "ui/UIGoldVaultNotification.h"
#include "ui/UIHintMarker.h"
#include "ui/UIMunitionWarning.h"
#include "ui/UIMunitionsPanel.h"
#include "ui/UINotificationAnimation.h"
#include "world/AsteroidRotator.h"
#include "world/CosmeticValueUnlock.h"
#include "world/CrateUnlocker.h"
#include "world/EarningsPopUps.h"
#include "world/EarthProgress.h"
#include "world/Factory.h"
#include "world/FactoryActivity.h"
#include "world/MunitionImageSelection.h"
#include "world/PlotPriceLabel.h"
#include "world/SpinAnimation.h"

using namespace game;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The members' order matters: the log capture comes first, so it is already listening when the
// scene is built and still there when the scene is torn down. The handles in world come last and
// go before the scene they point into.
class MainSceneProgress : public testing::Test {
protected:
    void SetUp() override {
        world = MainScene::Build(scene);
        // The first tick runs the components' start-up, so each test begins with a scene that has
        // already started.
        scene.Tick(kFrame);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            scene.Tick(kFrame);
        }
    }
    // Puts the valuation at `progress` of the next munition's and announces it as the rate
    // recalculation and the interface refresh do.
    void SetProgress(double progress) {
        const MunitionItem* next = world.manager->GetNextMunitionItem();
        ASSERT_NE(next, nullptr);
        // Progress is a fraction of the next upgrade's price: at a price of 1000, a progress of
        // 0.5 sets the valuation to 500. The value has to be written before the events are raised,
        // because listeners read it while they are being called.
        world.manager->valuation = next->upgrade * progress;
        IdleManager::OnEarningsRateChanged.Raise();
        IdleManager::OnUpdateUI.Raise();
    }
    // Counts direct children by their own flag, so a child still counts when a parent further up
    // is switched off, and grandchildren never do.
    static int ActiveChildren(const engine::Transform& parent) {
        int active = 0;
        for (const engine::Transform* child : parent.children()) {
            active += child->gameObject().activeSelf() ? 1 : 0;
        }
        return active;
    }

    engine::ScopedLogCapture log;
    engine::Scene scene;
    MainScene world;
};

// The picture shown by a munition picture selection: the index of its one enabled image.
int ShownPicture(const MunitionImageSelection& pictures) {
    // Stays -1 when no image is enabled, and empty slots are skipped. With images 0 and 2 both
    // enabled, the second one fails the expectation and 2 is returned.
    int shown = -1;
    for (std::size_t i = 0; i < pictures.images.size(); ++i) {
        if (pictures.images[i] && pictures.images[i]->enabled()) {
            EXPECT_EQ(shown, -1) << "one picture at a time";
            shown = static_cast<int>(i);
        }
    }
    return shown;
}

}  // namespace

TEST_F(MainSceneProgress, HoldsEveryPieceUnderItsSharedName) {
    // Lookup by name finds only active objects, so each of these must still be active after the
    // first tick.
    for (const char* name :
         {scene_names::Planet, scene_names::Asteroids, scene_names::Crates, scene_names::Cosmetics,
          scene_names::Spinners, scene_names::ResearchDecorations, scene_names::CaptureMode,
          scene_names::MainCamera, scene_names::MainButtons, scene_names::RightButtons,
          scene_names::BottomButtons, scene_names::MunitionButton}) {
        EXPECT_NE(scene.Find(name), nullptr) << name;
    }
    // Hidden after launch, so not found by name any more; the panels found it at their start.
    EXPECT_EQ(world.hud.blanker->name(), scene_names::Blanker);
    const engine::GameObject* planet = scene.Find(scene_names::Planet);
    ASSERT_NE(planet, nullptr);
    EXPECT_NE(planet->GetComponentInChildren<EarthProgress>(), nullptr);
    // The crates form a full block, so their number must be the product of columns, rows and
    // layers. A change to one of those constants carries over to this check by itself.
    EXPECT_EQ(
        scene.Find(scene_names::Crates)->GetComponent<CrateUnlocker>()->transform().childCount(),
        static_cast<std::size_t>(ProgressVisuals::CrateColumns * ProgressVisuals::CrateRows *
                                 ProgressVisuals::CrateLayers));
    EXPECT_EQ(scene.FindObjectsOfType<AsteroidRotator>().size(),
              static_cast<std::size_t>(ProgressVisuals::AsteroidCount));
    // The warehouse's radar, the radar dish cosmetic and a mast per research tier.
    EXPECT_GE(world.progressVisuals.spinners.size(), 8u);
    EXPECT_EQ(world.progressVisuals.munitionPictures.size(), 2u);

    // Every HUD badge keeps moving while it shows.
    for (const engine::GameObject* badge : {&world.factoryPanels.munitionWarning->gameObject(),
                                            &world.factoryPanels.factoryWarning->gameObject(),
                                            &world.factoryPanels.vaultNotification->gameObject(),
                                            &world.upgradePanels.achievementBadge->gameObject()}) {
        EXPECT_NE(badge->GetComponent<UINotificationAnimation>(), nullptr) << badge->name();
    }

    // Six factories, numbered 0 to 5, one per price column of the factories table.
    std::set<int> numbers;
    // The set drops repeats, so if two of the six factories shared a number, another number would
    // be absent and the comparison would fail.
    for (const auto& factory : world.factories) {
        numbers.insert(factory->number);
    }
    EXPECT_EQ(numbers, (std::set<int>{0, 1, 2, 3, 4, 5}));

    // Every cosmetic has a threshold of its own below 1, so each can appear.
    std::set<float> thresholds;
    for (const auto& cosmetic : world.progressVisuals.cosmetics) {
        EXPECT_GT(cosmetic->unlockWhen, 0.0f);
        EXPECT_LT(cosmetic->unlockWhen, 1.0f);
        thresholds.insert(cosmetic->unlockWhen);
    }
    EXPECT_GE(thresholds.size(), 5u);
    // Equal sizes prove that no two cosmetics share a threshold: 0.2, 0.2 and 0.7 would leave two
    // entries for three cosmetics.
    EXPECT_EQ(thresholds.size(), world.progressVisuals.cosmetics.size());
}

TEST_F(MainSceneProgress, CratesCosmeticsAndThePlanetFollowTheProgress) {
    const auto& crates = world.progressVisuals.crates->transform();
    EXPECT_EQ(ActiveChildren(crates), 0) << "a new game has no progress";
    for (const auto& cosmetic : world.progressVisuals.cosmetics) {
        EXPECT_FALSE(cosmetic->controlledObject->activeSelf());
    }

    SetProgress(0.5);
    Frames(1);
    // The expected count comes from the same function that the crates offer for this, so the test
    // doesn't repeat its rounding. What it checks is that the event reached the crates with the
    // right progress.
    EXPECT_EQ(ActiveChildren(crates),
              CrateUnlocker::CratesShown(0.5f, static_cast<int>(crates.childCount())));
    for (const auto& cosmetic : world.progressVisuals.cosmetics) {
        // The comparison is strict: a cosmetic with a threshold of exactly 0.5 is still expected
        // to be hidden at progress 0.5.
        EXPECT_EQ(cosmetic->controlledObject->activeSelf(), cosmetic->unlockWhen < 0.5f)
            << cosmetic->gameObject().name();
    }
    // The planet's growth is frozen at the progress, and its look follows it.
    const engine::Animator* growth =
        world.progressVisuals.planet->gameObject().GetComponent<engine::Animator>();
    ASSERT_NE(growth, nullptr);
    EXPECT_TRUE(growth->IsInState(ProgressVisuals::PlanetGrowState));
    // The animation's normalized time serves as the progress gauge, halfway through at 0.5. The
    // tolerance allows for the rounding on the way from the valuation to a float.
    EXPECT_NEAR(growth->normalizedTime(), 0.5f, 1e-4f);
    const auto* look = world.progressVisuals.planet->gameObject().GetComponent<PlanetGrowth>();
    ASSERT_NE(look, nullptr);
    EXPECT_NEAR(look->shownGrowth(), 0.5f, 1e-4f);
}

TEST_F(MainSceneProgress,
       AMunitionUpgradeReskinsTheAsteroidsSwitchesThePicturesAndClearsTheCrates) {
    // This refers to the manager's own list, so the loop after the upgrade sees the renderers'
    // current materials without fetching them again.
    const auto& renderers = world.manager->asteroidRenderers;
    ASSERT_EQ(renderers.size(), static_cast<std::size_t>(ProgressVisuals::AsteroidCount));
    const std::vector<std::string> skins = ProgressVisuals::AsteroidMaterials();
    EXPECT_EQ(world.manager->asteroidMaterials, skins);
    for (const auto& renderer : renderers) {
        EXPECT_EQ(renderer->materials().front(), skins[0]);
    }
    ASSERT_EQ(world.progressVisuals.munitionPictures.size(), 2u);
    world.factoryPanels.munitionsPanel->Show();
    Frames(1);
    // At munition level 0 the first selection shows the current munition, picture 0, and the
    // second shows the next one, picture 1. After the upgrade both move on by one, to 1 and 2.
    EXPECT_EQ(ShownPicture(*world.progressVisuals.munitionPictures[0]), 0);
    EXPECT_EQ(ShownPicture(*world.progressVisuals.munitionPictures[1]), 1);

    // Puts the valuation exactly at the price of the upgrade, the lowest value that covers it.
    SetProgress(1.0);
    Frames(1);
    // The take-off plays out and its end completes the upgrade.
    world.manager->UpgradeMunition();
    // Five seconds of frames, since the level changes only when the take-off has ended. The level
    // is asserted first, because the skins and pictures checked below depend on it.
    Frames(60 * 5);
    ASSERT_EQ(world.manager->munitionLevel, 1);
    world.factoryPanels.munitionsPanel->Show();
    Frames(1);
    for (const auto& renderer : renderers) {
        EXPECT_EQ(renderer->materials().front(), skins[1]);
    }
    EXPECT_EQ(ShownPicture(*world.progressVisuals.munitionPictures[0]), 1);
    EXPECT_EQ(ShownPicture(*world.progressVisuals.munitionPictures[1]), 2);
    EXPECT_EQ(ActiveChildren(world.progressVisuals.crates->transform()), 0);
}

TEST_F(MainSceneProgress, AResearchMastStandsForEachCompletedTier) {
    const engine::Transform& masts = world.progressVisuals.researchMasts->transform();
    // At least two masts are needed for the later count to mean something: with a single one,
    // lighting the first tier's mast and lighting all of them would look the same.
    ASSERT_GE(masts.childCount(), 2u);
    EXPECT_EQ(ActiveChildren(masts), 0);
    // Writing the flag directly bypasses the buying of research, so the completion event has to be
    // raised by hand. No tick follows, which means that the masts must respond within the event
    // itself.
    world.manager->gameDataResearch->tierCompletion[0] = true;
    IdleManager::OnResearchItemComplete.Raise();
    EXPECT_TRUE(masts.GetChild(0)->gameObject().activeSelf());
    EXPECT_EQ(ActiveChildren(masts), 1);
}

TEST_F(MainSceneProgress, ANormalBuildLeavesTheCaptureModeOff) {
    const CaptureScene& capture = world.capture;
    ASSERT_TRUE(capture.buildManager);
    EXPECT_FALSE(capture.buildManager->enabled());
    for (const auto& button : capture.cameraButtons) {
        EXPECT_FALSE(button->activeSelf());
    }
    EXPECT_EQ(capture.cameras.size(), 3u);
    // The extra cameras exist in every build, but their objects stay inactive, and the main camera
    // remains the one used for drone defence.
    for (const auto& camera : capture.cameras) {
        EXPECT_FALSE(camera->gameObject().activeSelf());
    }
    EXPECT_EQ(engine::Camera::main(), world.droneDefence.camera.get());
    EXPECT_FALSE(capture.photographer) << "no snapshots are written by a normal build";
    EXPECT_TRUE(world.hud.safeArea->gameObject().activeSelf());
}

// The simulator's scene is never drawn: the parts that only show (the hint markers, the
// planet's growth, the bomb's lift, the plot prices, the factories' smoke and windows, the
// earnings pop-ups) switch themselves off as they start; in a drawn scene they run.
TEST(NeverDrawnMainScene, SwitchesOffTheShowOnlyParts) {
    for (const auto drawing : {engine::Scene::Drawing::Drawn, engine::Scene::Drawing::NeverDrawn}) {
        engine::Scene scene;
        scene.setDrawing(drawing);
        MainScene::Build(scene);
        scene.Tick(kFrame);
        const bool drawn = drawing == engine::Scene::Drawing::Drawn;
        const auto expect = [&](const auto& found, const char* what) {
            EXPECT_FALSE(found.empty()) << what;
            for (const engine::Component* component : found) {
                EXPECT_EQ(component->enabled(), drawn) << what;
            }
        };
        expect(scene.FindObjectsOfType<UIHintMarker>(), "hint markers");
        expect(scene.FindObjectsOfType<PlanetGrowth>(), "planet growth");
        expect(scene.FindObjectsOfType<TakeOffMotion>(), "bomb lift");
        expect(scene.FindObjectsOfType<PlotPriceLabel>(), "plot prices");
        expect(scene.FindObjectsOfType<FactoryActivity>(), "factory smoke and windows");
        expect(scene.FindObjectsOfType<EarningsPopUps>(), "earnings pop-ups");
    }
}

// This stands outside the fixture because capture mode is an option of the build, and the
// fixture's SetUp has already built a normal scene by the time a test body runs.
TEST(CaptureBuild, ItsCamerasSwapTheViewAndTheInterface) {
    engine::ScopedLogCapture log;
    engine::Scene scene;
    MainScene::Options options;
    options.captureMode = true;
    MainScene world = MainScene::Build(scene, options);
    // Must come before the first tick, so that start-up already finds an empty list.
    world.capture.photographer->templates.clear();  // no pictures on this machine's disk
    scene.Tick(kFrame);
    UABuildManager& capture = *world.capture.buildManager;
    EXPECT_TRUE(capture.enabled());
    EXPECT_TRUE(world.capture.cameraButtons.front()->activeSelf());

    // Camera switching takes effect at once, with no tick between the call and the checks.
    // Choosing a camera hides the interface and shows the exit button, and cancelling reverses all
    // three changes.
    capture.SetCamera(1);
    EXPECT_EQ(engine::Camera::main(), world.capture.cameras[1].get());
    EXPECT_FALSE(world.hud.safeArea->gameObject().activeSelf());
    EXPECT_TRUE(world.capture.exitButton->activeSelf());
    capture.OnCancelPressed();
    EXPECT_EQ(engine::Camera::main(), world.droneDefence.camera.get());
    EXPECT_TRUE(world.hud.safeArea->gameObject().activeSelf());
    EXPECT_FALSE(world.capture.exitButton->activeSelf());
}

// A restored game shows its progress from the first frame: the badges and decorations that
// read it are ordered around the central game state's start and its restore.
class RestoredProgress : public SaveTestWorld {};

TEST_F(RestoredProgress, ShowsTheBadgeAndTheCratesFromTheFirstFrame) {
    engine::ScopedLogCapture log;
    StartGame(6);
    Frames(2);
    // Every factory built to its last level and full: more than the first munition upgrade
    // asks for (the test says so below if a retuned table ever changes that).
    // Every research project bought to its last level too, which the first upgrade needs.
    const int last = static_cast<int>(manager().gameDataFactories->items.size()) - 1;
    for (const auto& built : world.factories) {
        ASSERT_TRUE(built->SetLevel(last));
    }
    for (const auto& item : manager().gameDataResearch->items) {
        item->SetLevel(item->levels());
    }
    // The recalculation follows the level changes and precedes the filling, so each factory's
    // capacity is read with its new level in force. The save comes last to include both the levels
    // and the workers.
    manager().RecalculateRates();
    for (const auto& built : world.factories) {
        built->workers.setCurrent(built->workers.capacity());
    }
    manager().SavePlayerState();

    // Starts the game again from what was just saved. Handles are taken from world only after this
    // call, so they belong to the restarted game.
    StartGame(6);
    // Guards the checks below: with progress under 1 the badge and the full stack of crates
    // wouldn't be due, and their failures would mislead.
    ASSERT_GE(manager().GetNextMunitionUnlockProgress(), 1.0f);
    const engine::Image* badge =
        world.factoryPanels.munitionWarning->gameObject().GetComponent<engine::Image>();
    EXPECT_TRUE(badge->enabled()) << "the restore's rate recalculation lit it";
    const engine::Transform& crates = world.progressVisuals.crates->transform();
    for (const engine::Transform* crate : crates.children()) {
        EXPECT_TRUE(crate->gameObject().activeSelf());
    }
    const auto* growth =
        world.progressVisuals.planet->gameObject().GetComponent<engine::Animator>();
    // Progress may lie above 1 here, but the growth has to stop at its last frame instead of
    // running past it.
    EXPECT_NEAR(growth->normalizedTime(), EarthProgress::kLastFrame, 1e-4f);
}
