/*
 * Hires workers in a built main scene and follows them from the tent to the factory and into the
 * earnings. The fixture seeds the random numbers, builds the world and ticks it once, so the tests
 * begin after start-up with a counter on the static rate event. A test presses and releases the
 * hire button through the manager, then ticks in steps of 1/60 s until the factory counts its
 * arrivals. Each loop has a frame limit, so a worker who gets stuck fails the test instead of
 * hanging it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/IdleManager.h"
#include "engine/math/Random.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Scene.h"
#include "scene/MainScene.h"
#include "world/Factory.h"
#include "world/Recruitment.h"
#include "world/Worker.h"

using namespace game;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// The built world after its first frame (the start-up), counting rate recalculations from
// then on.
class RoadOfOneWorker : public testing::Test {
protected:
    void SetUp() override {
        // Seeded before the build, so that random draws made while building or ticking repeat from
        // run to run.
        engine::Random::InitState(7);
        world = MainScene::Build(scene);
        scene.Tick(kDt);
        // Counted from after the start-up, which recalculates the rates once by itself.
        recalculations = IdleManager::OnEarningsRateChanged.Subscribe([this] { ++rateChanges; });
        // A fatal failure here makes gtest skip the test body, so the tests can use the raw
        // pointers below without checking them.
        ASSERT_TRUE(world.manager);
        manager = world.manager.get();
        tent = world.tent.get();
        factory = world.factories[0].get();
    }
    // The event is static and outlives the fixture, while the handler holds `this`; left
    // subscribed, it would write to a dead object in a later test.
    void TearDown() override { IdleManager::OnEarningsRateChanged.Unsubscribe(recalculations); }

    // The factory's box seen from above: x and z bounds in the world.
    static void Footprint(const Factory& f, glm::vec2& low, glm::vec2& high) {
        const auto corners = f.gameObject().GetComponent<engine::BoxCollider>()->WorldCorners();
        // The corners are flattened to two numbers: the vectors' y holds the world's z. Starting
        // from the first corner avoids a made-up starting bound.
        low = high = {corners[0].x, corners[0].z};
        for (const glm::vec3& c : corners) {
            low = glm::min(low, glm::vec2(c.x, c.z));
            high = glm::max(high, glm::vec2(c.x, c.z));
        }
    }
    // Gives the first worker under the factory's parent object, or null when nobody is walking.
    Worker* WalkingWorker(const Factory& f) const {
        return f.workerParent->childCount() == 0
                   ? nullptr
                   : f.workerParent->GetChild(0)->gameObject().GetComponent<Worker>();
    }

    engine::Scene scene;
    MainScene world;
    IdleManager* manager = nullptr;
    Recruitment* tent = nullptr;
    Factory* factory = nullptr;
    engine::Event::Subscription recalculations;
    int rateChanges = 0;
};

}  // namespace

TEST_F(RoadOfOneWorker, HiredWorkerWalksAroundTheFactoryArrivesAndEarns) {
    ASSERT_EQ(factory->level, 0);
    const double poolBefore = static_cast<double>(tent->workers.current());
    manager->SpawnWorkersPressed();
    manager->SpawnWorkersReleased();

    EXPECT_EQ(static_cast<double>(tent->workers.current()), poolBefore - 1.0);
    EXPECT_EQ(factory->workersOnTheirWay(), 1);
    EXPECT_EQ(rateChanges, 1) << "the hire changes morale, which recalculates the rates";
    Worker* worker = WalkingWorker(*factory);
    ASSERT_NE(worker, nullptr);
    // Read before the walk starts; it serves as the path's goal and later as the point the arrival
    // is measured against.
    const glm::vec3 entry = factory->workerEntryTransform->position();

    // The straight line from the tent to the door runs through the factory.
    auto path = engine::NavigationSystem::Of(scene).CalculatePath(MainScene::SpawnPoint, entry);
    ASSERT_TRUE(path);
    // Two points would be a straight line, so more than two means the path has at least one bend.
    EXPECT_GT(path->size(), 2u);

    glm::vec2 low, high;
    Footprint(*factory, low, high);
    glm::vec3 lastSeen = worker->transform().position();
    float widest = 0.0f;
    int frames = 0;
    // The reference tests false once the worker is destroyed, which the raw pointer can't tell.
    // The loop and the check after it rely on that.
    engine::Ref<Worker> walking = worker;
    // The limit is 60 * 60 = 3600 frames, which is 60 s of game time.
    while (factory->workers.current() == 0 && frames < 60 * 60) {
        const int changesBefore = rateChanges;
        scene.Tick(kDt);
        ++frames;
        // Checked before the worker is looked at again, because it may be gone after arriving.
        // `lastSeen` thus keeps the position from the frame before the arrival.
        if (factory->workers.current() == 1) {
            EXPECT_EQ(rateChanges, changesBefore + 1) << "arrival recalculates once";
            break;
        }
        ASSERT_TRUE(walking);
        lastSeen = walking->transform().position();
        // The comparisons are strict, so a worker exactly on the edge of the box passes. `low.y`
        // and `high.y` are z bounds here.
        ASSERT_FALSE(lastSeen.x > low.x && lastSeen.x < high.x && lastSeen.z > low.y &&
                     lastSeen.z < high.y)
            << "inside the factory at frame " << frames << ": " << lastSeen.x << ", " << lastSeen.z;
        widest = std::max(widest, std::abs(lastSeen.x));
    }
    ASSERT_EQ(factory->workers.current(), 1) << "no arrival in " << frames << " frames";
    EXPECT_LT(glm::distance(lastSeen, entry), Worker::ArrivalDistance);
    EXPECT_GT(widest, high.x) << "went round the side of the factory";
    EXPECT_EQ(factory->workersOnTheirWay(), 0);
    scene.Tick(kDt);
    EXPECT_FALSE(walking) << "an arrived worker is gone";

    // One arrived worker earns the munition's value every 30 seconds.
    const double value = manager->GetMunitionItem().value;
    EXPECT_NEAR(static_cast<double>(manager->credits->rateOfChange()), value / 30.0, 1e-12);
    const double creditsBefore = static_cast<double>(manager->credits->current());
    // 600 frames of 1/60 s are 10 s, a third of the 30 s, hence a third of the value.
    for (int i = 0; i < 600; ++i) {
        scene.Tick(kDt);
    }
    EXPECT_NEAR(static_cast<double>(manager->credits->current()) - creditsBefore, value / 3.0,
                1e-3);
}

TEST_F(RoadOfOneWorker, ThirtyArrivedWorkersAtMunitionValueOneEarnOneCreditPerSecond) {
    // The value and the capacity are changed before SetLevel, and the assert below confirms that
    // the level took the new capacity. With a value of 1, thirty workers earn 30 * 1/30 = 1 credit
    // per second.
    manager->gameDataMunitions->items[0]->value = 1.0;
    manager->gameDataFactories->items[1]->capacity = 30;
    ASSERT_TRUE(factory->SetLevel(1));
    ASSERT_EQ(factory->workers.capacity(), 30);

    // Hold the hire button until the factory is full (the pool of 25 refills meanwhile).
    manager->SpawnWorkersPressed();
    int frames = 0;
    // Waits for `allWorkers`, which reaches 30 while some may still be walking; the second loop
    // waits for `workers.current`, the arrivals.
    while (factory->allWorkers() < 30 && frames < 60 * 60) {
        scene.Tick(kDt);
        ++frames;
    }
    manager->SpawnWorkersReleased();
    ASSERT_EQ(factory->allWorkers(), 30);
    EXPECT_EQ(world.factories[1]->allWorkers(), 0) << "locked factories get nobody";

    // `frames` carries on from the first loop, so hiring and walking share a limit of 10800
    // frames, or 180 s.
    while (factory->workers.current() < 30 && frames < 3 * 60 * 60) {
        scene.Tick(kDt);
        ++frames;
    }
    ASSERT_EQ(factory->workers.current(), 30);
    EXPECT_EQ(factory->workersOnTheirWay(), 0);
    EXPECT_NEAR(static_cast<double>(manager->credits->rateOfChange()), 1.0, 1e-12);

    const double creditsBefore = static_cast<double>(manager->credits->current());
    for (int i = 0; i < 600; ++i) {
        scene.Tick(kDt);
    }
    EXPECT_NEAR(static_cast<double>(manager->credits->current()) - creditsBefore, 10.0, 1e-3);
    EXPECT_EQ(world.totalWorkersText->text(), "30.0");
    EXPECT_EQ(world.creditsRateChangeText->text(), "1.00/sec");
}
