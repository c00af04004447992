/*
 * Runs a munition upgrade on a started game and checks what it keeps, what it resets and when.
 * UpgradeMunition starts the take-off, and the old economy goes on earning until that animation
 * ends; then the munition level rises, production starts again from nothing and a black screen
 * fades out. The tests move time by running frames, so their checks rest on frame counts worked
 * out from the take-off length. Progress toward the next munition is measured without running
 * frames, on rows the test rewrites itself.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <glm/glm.hpp>
#include <vector>

#include "core/IdleManager.h"
#include "data/GoldVault.h"
#include "engine/anim/Animator.h"
#include "engine/debug/Log.h"
#include "tests/core/SaveTestWorld.h"
#include "tutorial/TutorialManager.h"
#include "world/CharacterBomb.h"
#include "world/Factory.h"
#include "world/Recruitment.h"

using game::IdleNumber;
using Step = game::TutorialManager::Step;

namespace {

constexpr float kTakeOffSeconds = 2.0f;

}  // namespace

class Upgrade : public SaveTestWorld {
protected:
    // The started game with the take-off animator and its CharacterBomb wired in.
    void StartWithBomb() {
        StartGame();
        auto& bomb = scene->CreateGameObject("Bomb");
        animator = &bomb.AddComponent<engine::Animator>();
        animator->controller = game::CharacterBomb::TakeOffController(kTakeOffSeconds);
        bomb.AddComponent<game::CharacterBomb>();
        // UpgradeMunition now plays this animator, whose take-off lasts kTakeOffSeconds, and not
        // the one the world was built with.
        manager().munitionUpgradeAnimator = animator;
    }

    // Null until StartWithBomb. The scene owns the component, so the pointer dangles after the
    // next StartGame.
    engine::Animator* animator = nullptr;
};

TEST_F(Upgrade, TakeOffThenRestartFromZeroKeepingGoldBoostsAndAchievements) {
    StartWithBomb();
    game::IdleManager& m = manager();
    // Everything an upgrade keeps...
    m.goldCredits = 50;
    world.vault->SetGold(300);
    m.gameDataBoosts->items[0]->SetLevel(2);
    m.gameDataAchievements->items[1]->unlocked = true;
    m.gameDataAchievements->items[1]->collected = true;
    m.dronesKilled = 3;
    m.researchedCounter = 4;
    tutorial().SetStep(Step::Finished);
    // ...and everything it resets.
    m.credits->setCurrent(IdleNumber(2000000));
    m.gameDataResearch->items[0]->SetLevel(1);
    m.gameDataResearch->items[3]->SetLevel(2);
    ASSERT_TRUE(factory(1).SetLevel(2));
    factory(0).workers.setCurrent(10);
    factory(1).workers.setCurrent(30);
    m.RecalculateRates();
    m.DoSpawnWorker();
    m.DoSpawnWorker();
    // Both workers must still be walking when the upgrade starts; otherwise the count of 40 below,
    // the 10 and 30 set above, would not show that walkers are removed.
    ASSERT_EQ(factory(0).workersOnTheirWay() + factory(1).workersOnTheirWay(), 2);
    // Leaves the tent nearly empty, so the full pool checked after the upgrade has to be a new
    // one.
    world.tent->workers.setCurrent(IdleNumber(1));
    Frames(1);
    ASSERT_EQ(m.munitionLevel, 0);

    m.UpgradeMunition();
    Frames(1);
    EXPECT_EQ(factory(0).allWorkers() + factory(1).allWorkers(), 40) << "walkers removed";
    EXPECT_TRUE(animator->IsInState("TakeOff"));
    EXPECT_EQ(m.munitionLevel, 0) << "the old state lives until the take-off ends";
    EXPECT_GT(m.credits->current(), IdleNumber(2000000));

    // The quotient is about 120 and the cast cuts off any fraction, so the two extra frames make
    // sure the take-off has ended.
    Frames(static_cast<int>(kTakeOffSeconds / kFrame) + 2);
    ASSERT_EQ(m.munitionLevel, 1);
    EXPECT_TRUE(animator->IsInState("Idle"));
    engine::Image& black = *world.blackSpaceImage;
    EXPECT_TRUE(black.gameObject().activeSelf());
    EXPECT_GT(black.colour().a, 0.9f);
    EXPECT_EQ(black.colour().r, 0.0f);

    struct Kept {
        const char* what;
        long long now;
        long long expected;
    };
    // The 7 is the number of Step::Finished, and -1 is the level of factories 1 and 2 in a
    // restarted economy. The saved rows read the store while it is still open, so the upgrade must
    // have written its result without waiting for the game to close.
    const Kept table[] = {
        {"munition level", m.munitionLevel, 1},
        {"gold", m.goldCredits, 50},
        {"vault gold", world.vault->gold(), 300},
        {"boost level", m.gameDataBoosts->items[0]->currentLevel, 2},
        {"achievement unlocked", m.gameDataAchievements->items[1]->unlocked, 1},
        {"achievement collected", m.gameDataAchievements->items[1]->collected, 1},
        {"drones killed", m.dronesKilled, 3},
        {"research counter", m.researchedCounter, 4},
        {"tutorial step", static_cast<long long>(tutorial().step()), 7},
        {"factory 0 level", factory(0).level, 0},
        {"factory 1 level", factory(1).level, -1},
        {"factory 2 level", factory(2).level, -1},
        {"factory 0 workers", factory(0).allWorkers(), 0},
        {"factory 1 workers", factory(1).allWorkers(), 0},
        {"research 0 level", m.gameDataResearch->items[0]->currentLevel, 0},
        {"research 3 level", m.gameDataResearch->items[3]->currentLevel, 0},
        {"saved munition level", store().GetInt("m-level"), 1},
        {"saved gold", store().GetInt("gold"), 50},
        {"saved factory 1 level", store().GetInt("f-level-1"), -1},
    };
    for (const Kept& row : table) {
        EXPECT_EQ(row.now, row.expected) << row.what;
    }
    EXPECT_EQ(static_cast<double>(m.credits->current()), 0.0);
    EXPECT_EQ(store().GetString("credits"), "0.00");
    // A fresh recruitment pool, full at the tent's base capacity.
    EXPECT_GE(static_cast<double>(world.tent->workers.current()), world.tent->baseCapacity);

    // The black screen fades out over 4 seconds and then hides.
    Frames(static_cast<int>(3.5f / kFrame));
    EXPECT_TRUE(black.gameObject().activeSelf());
    // After 3.5 of the 4 seconds the alpha is 1 - 3.5 / 4 = 0.125. A frame takes off about 0.004,
    // so the tolerance covers the few frames run before this count began.
    EXPECT_NEAR(black.colour().a, 0.125f, 0.02f);
    Frames(static_cast<int>(0.6f / kFrame));
    EXPECT_FALSE(black.gameObject().activeSelf());
    EXPECT_EQ(black.colour(), glm::vec4(0.0f));

    // A restart comes back at the new munition.
    StartGame();
    // Asks manager() again because m, black and animator belonged to the scene that StartGame has
    // just destroyed.
    EXPECT_EQ(manager().munitionLevel, 1);
    EXPECT_EQ(manager().goldCredits, 50);
}

TEST_F(Upgrade, NextMunitionAndProgressTowardIt) {
    StartGame();
    game::IdleManager& m = manager();
    auto& munitions = m.gameDataMunitions->items;
    const int last = static_cast<int>(munitions.size()) - 1;
    ASSERT_GE(last, 2);
    EXPECT_EQ(m.GetNextMunitionItem(), munitions[1].get());

    struct Case {
        const char* name;
        int level;
        IdleNumber upgrade;  // of the row measured against
        IdleNumber valuation;
        float progress;
    };
    // Progress is the valuation divided by the upgrade price and stops at 1: 5e21 / 1e24 = 0.005,
    // while 5000 / 1000 = 5 counts as 1. A price of 0 gives 0.
    const Case cases[] = {
        {"part of the way", 0, IdleNumber(1.0, 24), IdleNumber(5.0, 21), 0.005f},
        {"past it", 0, IdleNumber(1000), IdleNumber(5000), 1.0f},
        {"nothing yet", 0, IdleNumber(1000), IdleNumber(0), 0.0f},
        {"an upgrade of 0", 0, IdleNumber(0), IdleNumber(5000), 0.0f},
        {"at the last munition", last, IdleNumber(1000), IdleNumber(250), 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m.munitionLevel = c.level;
        // Level 0 is measured against row 1. The last level has no next row and is measured
        // against its own: 250 / 1000 = 0.25.
        const int measured = c.level == last ? last : c.level + 1;
        munitions[measured]->upgrade = c.upgrade;
        m.valuation = c.valuation;
        EXPECT_FLOAT_EQ(m.GetNextMunitionUnlockProgress(), c.progress);
    }
    m.munitionLevel = last;
    EXPECT_EQ(m.GetNextMunitionItem(), nullptr);

    // There is nothing to upgrade to after the last munition.
    engine::ScopedLogCapture log;
    m.UpgradeMunitionComplete();
    EXPECT_EQ(m.munitionLevel, last);
}

TEST_F(Upgrade, TheWorldsTakeOffCompletesTheUpgradeWhenItEnds) {
    StartGame();
    ASSERT_TRUE(world.munitionUpgradeAnimator);
    const engine::AnimatorState* takeOff =
        world.munitionUpgradeAnimator->controller->FindState("TakeOff");
    ASSERT_NE(takeOff, nullptr);
    manager().UpgradeMunition();
    // Stops about two frames before the end, while the old level must still hold; the four frames
    // after it cross the end.
    Frames(static_cast<int>(takeOff->length / kFrame) - 2);
    EXPECT_EQ(manager().munitionLevel, 0);
    Frames(4);
    EXPECT_EQ(manager().munitionLevel, 1);
}
