/*
 * Checks what the first frame of the main scene does: which events it raises and in what order,
 * what the manager and the HUD hold afterwards, and how a saved game changes it. The fixture
 * builds a world of three factories and subscribes to four static events but does not tick, so a
 * test can look at or prepare the state beforehand. The first scene.Tick is what starts the game.
 * Handlers append to one list of names, which the tests compare as a whole.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/IdleManager.h"
#include "engine/debug/Log.h"
#include "engine/scene/Scene.h"
#include "engine/storage/PlayerStore.h"
#include "engine/storage/TempFolder.h"
#include "scene/MainScene.h"
#include "services/GameManager.h"
#include "tutorial/TutorialManager.h"
#include "world/Factory.h"
#include "world/Recruitment.h"

using namespace game;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// Records the order of the start-up's events.
class StartUp : public testing::Test {
protected:
    void SetUp() override {
        // Built without a tick, unlike a fixture that plays past the start-up; a test that needs a
        // saved game must open the store before its first tick.
        world = MainScene::Build(scene, {.factoryCount = 3});
        Watch(IdleManager::OnUpdateUI, "OnUpdateUI");
        Watch(IdleManager::OnMunitionLevelChange, "OnMunitionLevelChange");
        Watch(IdleManager::OnResearchItemComplete, "OnResearchItemComplete");
        Watch(IdleManager::OnEarningsRateChanged, "OnEarningsRateChanged");
    }
    void TearDown() override {
        // The events are static, and their handlers hold `this` and outlive the test unless they
        // are removed here.
        for (auto& [event, subscription] : subscriptions) {
            event->Unsubscribe(subscription);
        }
    }
    void Watch(engine::Event& event, std::string name) {
        // `name` is captured by copy because the parameter is gone when the event comes. An event
        // raised before all three factories have registered gets " (early)" added, which makes the
        // comparison of names fail.
        subscriptions.emplace_back(&event, event.Subscribe([this, name] {
            // What the game state knew when the event came.
            events.push_back(name + (world.manager->factories.size() == 3 ? "" : " (early)"));
        }));
    }

    engine::Scene scene;
    MainScene world;
    // Pairs each event with its own subscription, so TearDown can undo them without naming the
    // events again.
    std::vector<std::pair<engine::Event*, engine::Event::Subscription>> subscriptions;
    std::vector<std::string> events;
};

}  // namespace

TEST_F(StartUp, WorldObjectsRegisterBeforeTheGameStateStarts) {
    engine::ScopedLogCapture log;
    // Still empty after the build, which shows that the credits are made by the first tick.
    EXPECT_FALSE(world.manager->credits);
    scene.Tick(kDt);
    IdleManager& manager = *world.manager;

    ASSERT_EQ(manager.factories.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        // Position in the list must equal the factory's number, so factories can be looked up by
        // index.
        EXPECT_EQ(manager.factories[i]->number, i);
    }
    ASSERT_TRUE(manager.credits);
    EXPECT_EQ(static_cast<double>(manager.credits->current()), 0.0);
    ASSERT_TRUE(manager.gameDataResearch && manager.gameDataFactories && manager.gameDataBoosts &&
                manager.gameDataMunitions && manager.gameDataAchievements);
    // Compares the complete list, so a missing, repeated, reordered or early event fails.
    EXPECT_EQ(events, (std::vector<std::string>{"OnEarningsRateChanged", "OnUpdateUI",
                                                "OnMunitionLevelChange", "OnResearchItemComplete"}))
        << "a first run recalculates the rates before its first events";
    // The capacities the first frame shows are the ones a recalculation gives, not the
    // factories' own defaults.
    std::vector<std::int64_t> capacities;
    // Copied before RecalculateRates runs, since that call may overwrite the capacities.
    for (const auto& factory : manager.factories) {
        capacities.push_back(factory->workers.capacity());
    }
    manager.RecalculateRates();
    for (std::size_t i = 0; i < capacities.size(); ++i) {
        EXPECT_EQ(capacities[i], manager.factories[i]->workers.capacity()) << "factory " << i;
    }
    EXPECT_TRUE(log.Contains("Tutorial step Unstarted"));
    EXPECT_FALSE(world.blackSpaceImage->gameObject().activeSelf());
    EXPECT_EQ(world.services->attChecked, 0) << "a new player has not settled consent yet";

    // The HUD refresh ran at once and keeps running every 0.1 s.
    EXPECT_EQ(world.creditsText->text(), "0.00");
    EXPECT_EQ(world.creditsRateChangeText->text(), "0.00/sec");
    EXPECT_EQ(world.totalWorkersText->text(), "0.00");
    EXPECT_EQ(world.goldText->text(), "0");
    manager.goldCredits = 12;
    // Seven frames are about 0.117 s. Six would come to 0.1 s exactly, where rounding could leave
    // the refresh one frame away.
    for (int frame = 0; frame < 7; ++frame) {
        scene.Tick(kDt);
    }
    EXPECT_EQ(world.goldText->text(), "12");
}

TEST_F(StartUp, AFinishedTutorialStartsTheAdServiceAtOnce) {
    // A returning player: the saved game holds a finished tutorial.
    TempFolder folder;
    // Opened and filled before the first tick, because that tick is when the game reads its save.
    engine::KeyValueStore& store = engine::PlayerStore::Open(folder.path());
    // The keys every save writes (the rows after the first may be missing: rows the tables
    // gained since), with a finished tutorial.
    store.SetInt("save-ver", 1);
    store.SetInt("timestamp", 1800000000);
    store.SetString("credits", "0");
    for (const char* key : {"gold", "vault", "drones_killed", "researched_count", "m-level",
                            "r-level-0", "b-level-0", "a-unlocked-0", "a-collected-0"}) {
        store.SetInt(key, 0);
    }
    // The keys end in the factory's number, and the count of 3 matches the factories the fixture
    // builds.
    for (int number = 0; number < 3; ++number) {
        store.SetInt("f-level-" + std::to_string(number), -1);
        store.SetInt("f-workers-" + std::to_string(number), 0);
    }
    store.SetInt("tutorial_step", static_cast<int>(TutorialManager::Step::Finished));
    engine::ScopedLogCapture log;
    scene.Tick(kDt);
    // Closed before the temporary folder goes out of scope, so that the store is not left open on
    // a folder that is being removed.
    engine::PlayerStore::Close();
    EXPECT_TRUE(log.Contains("Tutorial step Finished"));
    EXPECT_EQ(world.services->attChecked, 1);
}

TEST_F(StartUp, EveryHireRecalculatesTheRatesOnceStarted) {
    scene.Tick(kDt);
    // Drops the events of the start-up, so the list holds just the reaction to the next line.
    events.clear();
    // Raises the morale event directly; no worker is hired, so nothing else can cause the
    // recalculation.
    IdleManager::OnMoraleChange.Raise();
    EXPECT_EQ(events, (std::vector<std::string>{"OnEarningsRateChanged"}));
}
