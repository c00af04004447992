/*
 * Hires workers in a fully built main scene and checks which factory gets each one and when hiring
 * is refused. A hire takes one worker from the tent's pool and sends it to a factory; the tests
 * call it directly or hold the spawn button and tick the scene frame by frame. The world needs its
 * start-up frame before the manager is used, and factories must be unlocked before they can take
 * anyone. Most checks read the pool and the workers per factory straight after the hire, without
 * another tick.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/IdleManager.h"
#include "engine/math/Random.h"
#include "engine/scene/Scene.h"
#include "scene/MainScene.h"
#include "services/GameManager.h"
#include "world/Factory.h"
#include "world/Recruitment.h"

using namespace game;

namespace {

// One frame at 60 a second; the frame counts in the holding tests are built on it.
constexpr float kDt = 1.0f / 60.0f;

// The built world after its start-up frame, with every factory built unless a test locks it.
class Hiring : public testing::Test {
protected:
    void SetUp() override {
        engine::Random::InitState(11);
        world = MainScene::Build(scene, {.factoryCount = 3});
        scene.Tick(kDt);
        manager = world.manager.get();
        for (auto& factory : world.factories) {
            ASSERT_TRUE(factory->SetLevel(0));
        }
    }
    // Workers waiting in the tent. The number can be a fraction, as the pool is a continuous
    // amount.
    double Pool() const { return static_cast<double>(world.tent->workers.current()); }
    // Workers per factory, in the order of world.factories. A hire counts from the moment it is
    // made, while the worker is still walking, so no tick is needed before asking.
    std::vector<int> Sent() const {
        std::vector<int> sent;
        for (const auto& factory : world.factories) {
            sent.push_back(static_cast<int>(factory->allWorkers()));
        }
        return sent;
    }
    int Hired() const {
        int total = 0;
        for (int n : Sent()) {
            total += n;
        }
        return total;
    }

    // Declared before the world built in it, so it is destroyed after that world.
    engine::Scene scene;
    MainScene world;
    IdleManager* manager = nullptr;
};

}  // namespace

TEST_F(Hiring, NeedsAWholeWorkerInThePool) {
    world.tent->workers.setCurrent(IdleNumber(0.9));
    manager->DoSpawnWorker();
    EXPECT_EQ(Hired(), 0);
    EXPECT_DOUBLE_EQ(Pool(), 0.9);

    world.tent->workers.setCurrent(IdleNumber(1.0));
    manager->DoSpawnWorker();
    EXPECT_EQ(Hired(), 1);
    EXPECT_DOUBLE_EQ(Pool(), 0.0);
    // One pulse in total, so the refused hire before it gave none.
    EXPECT_EQ(world.services->lightHaptics, 1);
}

TEST_F(Hiring, GoesRoundTheFactoriesStartingAfterThePreviousOne) {
    // The search begins one place after the previous factory and wraps round: after number 2 of
    // three comes 0.
    manager->previousFactoryIndex = 2;
    manager->DoSpawnWorker();
    EXPECT_EQ(Sent(), (std::vector<int>{1, 0, 0}));
    manager->DoSpawnWorker();
    EXPECT_EQ(Sent(), (std::vector<int>{1, 1, 0}));
    manager->DoSpawnWorker();
    EXPECT_EQ(Sent(), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(manager->previousFactoryIndex, 2);
}

TEST_F(Hiring, SkipsLockedAndFullFactories) {
    world.factories[1]->ResetFactory(false);  // locked, with its 250 places
    manager->RecalculateRates();              // the table's capacities, which later hires keep
    Factory& full = *world.factories[2];
    full.workers.setCurrent(full.workers.capacity());
    // Three hires are enough to come round to every factory once, yet all go to the first.
    for (int i = 0; i < 3; ++i) {
        manager->DoSpawnWorker();
    }
    EXPECT_EQ(Sent(), (std::vector<int>{3, 0, static_cast<int>(full.workers.capacity())}));
}

TEST_F(Hiring, WithNoRoomAnywhereThePoolKeepsItsWorkersAndNoPulseIsGiven) {
    for (auto& factory : world.factories) {
        factory->workers.setCapacity(0);
    }
    // Remembered beforehand because the start-up frame decides how many are waiting.
    const double pool = Pool();
    const int previous = manager->previousFactoryIndex;
    manager->DoSpawnWorker();
    EXPECT_EQ(Hired(), 0);
    EXPECT_DOUBLE_EQ(Pool(), pool);
    EXPECT_EQ(world.services->lightHaptics, 0);
    // The turn does not move on after a failed hire, so the next one still starts from the same
    // place.
    EXPECT_EQ(manager->previousFactoryIndex, previous);
}

TEST_F(Hiring, HoldingWithAHoldToHireBonusOfThreeHiresFivePerSecond) {
    // Levels of all hold-to-hire rows are cleared first, so that the one row raised below is the
    // whole bonus.
    for (auto& boost : manager->gameDataBoosts->items) {
        if (boost->type == BoostType::HoldToHire) {
            boost->currentLevel = 0;
        }
    }
    BoostItem* hold = nullptr;
    for (auto& boost : manager->gameDataBoosts->items) {
        if (boost->type == BoostType::HoldToHire) {
            hold = boost.get();
        }
    }
    ASSERT_NE(hold, nullptr) << "the shipped boosts have a hold-to-hire row";
    hold->currentLevel = 1;
    hold->value = 3.0;
    // The changed row takes effect through this call. The bonus of 3 comes on top of a base of 2,
    // which gives 5 a second.
    manager->RecalculateRates();
    ASSERT_EQ(manager->workersPerSecondWhenHeld, 5);

    manager->SpawnWorkersPressed();
    EXPECT_EQ(Hired(), 1) << "the first hire comes with the press";
    // At 5 a second the hires fall at 0, 0.2, 0.4, 0.6 and 0.8 s. 59 frames reach about 0.98 s, so
    // the sixth, due at 1 s, has not come yet.
    for (int frame = 0; frame < 59; ++frame) {  // up to just before one second
        scene.Tick(kDt);
    }
    EXPECT_EQ(Hired(), 5);
    manager->SpawnWorkersReleased();
    for (int frame = 0; frame < 60; ++frame) {
        scene.Tick(kDt);
    }
    EXPECT_EQ(Hired(), 5) << "release stops the hiring";
}

TEST_F(Hiring, PressingAgainWhileHoldingHiresOneMoreAtOnce) {
    manager->SpawnWorkersPressed();
    const engine::RoutineHandle routine = manager->spawnWorkersRoutine;
    manager->SpawnWorkersPressed();
    EXPECT_EQ(Hired(), 2);
    EXPECT_EQ(manager->spawnWorkersRoutine, routine) << "no second routine";
    // Without the bonus the rate is 2 a second, one hire every 30 frames.
    for (int frame = 0; frame < 29; ++frame) {  // just under half a second: no further hire
        scene.Tick(kDt);
    }
    EXPECT_EQ(Hired(), 2);
    manager->SpawnWorkersReleased();
    EXPECT_FALSE(manager->spawnWorkersRoutine);
    manager->SpawnWorkersReleased();  // a release without a press does nothing
}

TEST_F(Hiring, AHireRaisesMoraleAtOnce) {
    int moraleChanges = 0;
    auto subscription = IdleManager::OnMoraleChange.Subscribe([&] { ++moraleChanges; });
    manager->DoSpawnWorker();
    // The event belongs to the class, not to this manager, and the listener refers to a local
    // variable. Left subscribed, it would write to a dead variable when a later test hires.
    IdleManager::OnMoraleChange.Unsubscribe(subscription);
    EXPECT_EQ(moraleChanges, 1);
    EXPECT_EQ(manager->GetWorkersCountIncludingWalking(), 1);
    // The new worker is still on the way, so it counts only among those including the walking.
    EXPECT_EQ(manager->GetWorkersCount(), 0);
    const double capacity = static_cast<double>(*world.tent->workers.capacity());
    // The scene has not been ticked since the hire, so the hire itself must have refreshed the
    // bar.
    EXPECT_FLOAT_EQ(world.workersBar->fillAmount(), static_cast<float>(Pool() / capacity));
    EXPECT_LT(world.workersBar->fillAmount(), 1.0f);
}
