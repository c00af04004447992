/*
 * Checks how achievements are measured, unlocked and paid out. Progress is the measured value
 * divided by the target; CheckAchievements unlocks what has reached its target, and Collect marks
 * an unlocked item and pays its reward in gold or credits. The tests set the measured values
 * directly on the manager and its factories, then count the change events to see that a check or a
 * payout raises one and an idle check raises none.
 */
#include <gtest/gtest.h>

#include <limits>

#include "data/AchievementManager.h"
#include "engine/storage/PlayerStore.h"
#include "engine/storage/TempFolder.h"
#include "support/EconomyFixture.h"

using namespace game;

namespace {

// The economy fixture plus the achievement manager, counting OnAchievementChanged.
class Achievements : public testing_support::EconomyFixture {
protected:
    void SetUp() override {
        EconomyFixture::SetUp();
        achievements = &scene.CreateGameObject("Achievements").AddComponent<AchievementManager>();
        // The event is static and outlives the fixture, while the callback holds this. TearDown
        // has to unsubscribe it, or an event in a later test would call into a destroyed object.
        counting = IdleManager::OnAchievementChanged.Subscribe([this] { ++changes; });
    }
    void TearDown() override { IdleManager::OnAchievementChanged.Unsubscribe(counting); }

    AchievementManager* achievements = nullptr;
    engine::Event::Subscription counting;
    int changes = 0;
};

}  // namespace

TEST_F(Achievements, UnlockWhenTheTargetIsReachedWithOneEventPerCheck) {
    AchievementItem& fifty = AddAchievement(AchievementType::WorkersCount, 50);
    AchievementItem& forty = AddAchievement(AchievementType::WorkersCount, 40);
    AchievementItem& hundred = AddAchievement(AchievementType::WorkersCount, 100);
    factories[0]->workers.setCurrent(39);
    achievements->CheckAchievements();
    EXPECT_EQ(changes, 0) << "a check that unlocks nothing raises nothing";

    factories[0]->workers.setCurrent(49);
    // 49 / 50 = 0.98. Reading the progress does not unlock anything, so the events counted below
    // come from the checks.
    EXPECT_FLOAT_EQ(achievements->GetProgress(fifty), 0.98f);
    factories[0]->workers.setCurrent(50);
    achievements->CheckAchievements();
    EXPECT_TRUE(fifty.unlocked && forty.unlocked);
    EXPECT_FALSE(hundred.unlocked);
    EXPECT_EQ(changes, 1) << "two unlocks, one event";

    // Items that are already unlocked do not raise the event again, although their targets are
    // still reached.
    achievements->CheckAchievements();
    EXPECT_EQ(changes, 1);
}

TEST_F(Achievements, TheRateRecalculationChecksThem) {
    AchievementItem& item = AddAchievement(AchievementType::WorkersCount, 30);
    SetWorkers(*factories[0], 30, 0);
    manager->RecalculateRates();
    EXPECT_TRUE(item.unlocked);
    EXPECT_EQ(changes, 1);
}

TEST_F(Achievements, ProgressMeasures) {
    manager->credits->setRateOfChange(IdleNumber(500));
    EXPECT_FLOAT_EQ(achievements->GetProgress(AddAchievement(AchievementType::EarnRate, 1000)),
                    0.5f);
    manager->dronesKilled = 300;
    EXPECT_FLOAT_EQ(achievements->GetProgress(AddAchievement(AchievementType::DronesKilled, 100)),
                    1.0f)
        << "never above 1";
    manager->researchedCounter = 5;
    EXPECT_FLOAT_EQ(achievements->GetProgress(AddAchievement(AchievementType::ResearchedCount, 20)),
                    0.25f);
    manager->munitionLevel = 1;
    EXPECT_FLOAT_EQ(achievements->GetProgress(AddAchievement(AchievementType::MunitionLevel, 4)),
                    0.25f);
    ASSERT_TRUE(factories[0]->SetLevel(0));  // 1000 places
    EXPECT_FLOAT_EQ(achievements->GetProgress(AddAchievement(AchievementType::WorkersCap, 4000)),
                    0.25f);
    AchievementItem& unknown = AddAchievement(AchievementType::WorkersCount, 1);
    // A type outside the enumeration measures as 0, so such an item makes no progress.
    unknown.type = static_cast<AchievementType>(42);
    EXPECT_FLOAT_EQ(achievements->GetProgress(unknown), 0.0f);
}

TEST_F(Achievements, AZeroTargetCountsAsReached) {
    // The loader of GameDataAchievements refuses a target of 0, so an item like this one has to be
    // built in code.
    AchievementItem& broken = AddAchievement(AchievementType::EarnRate, 0);
    EXPECT_FLOAT_EQ(achievements->GetProgress(broken), 1.0f);
    achievements->CheckAchievements();
    EXPECT_TRUE(broken.unlocked);
}

TEST_F(Achievements, StayUnlockedWhenTheMeasureFalls) {
    AchievementItem& item = AddAchievement(AchievementType::EarnRate, 1);
    manager->credits->setRateOfChange(IdleNumber(2));
    achievements->CheckAchievements();
    // The rate drops from 2 to 0, below the target of 1, yet the second check must not lock the
    // item again.
    manager->credits.emplace(IdleNumber(0), IdleNumber(0));  // a munition upgrade's fresh credits
    achievements->CheckAchievements();
    EXPECT_TRUE(item.unlocked);
}

TEST_F(Achievements, CollectingPaysTheRewardInItsCurrency) {
    AchievementItem& gold = AddAchievement(AchievementType::WorkersCount, 1);
    gold.rewardType = AchievementReward::Gold;
    gold.reward = IdleNumber(25);
    gold.unlocked = true;
    achievements->Collect(gold);
    EXPECT_TRUE(gold.collected);
    EXPECT_EQ(manager->goldCredits, 25);
    EXPECT_EQ(changes, 1);

    AchievementItem& credits = AddAchievement(AchievementType::WorkersCount, 1);
    // The reward type is left as AddAchievement sets it, which pays credits: 1.5M adds 1500000 and
    // leaves the 25 gold alone.
    credits.reward = IdleNumber("1.5M");
    credits.unlocked = true;
    achievements->Collect(credits);
    EXPECT_EQ(static_cast<double>(manager->credits->current()), 1.5e6);
    EXPECT_EQ(manager->goldCredits, 25);
    EXPECT_EQ(changes, 2);
}

TEST_F(Achievements, TheSaveOfAGoldRewardAlreadyHoldsTheCollectedFlag) {
    AchievementItem& gold = AddAchievement(AchievementType::WorkersCount, 1);
    gold.rewardType = AchievementReward::Gold;
    gold.reward = IdleNumber(25);
    gold.unlocked = true;
    TempFolder folder;
    engine::KeyValueStore& store = engine::PlayerStore::Open(folder.path());
    // Collect has to set the flag before it awards the gold, because the award itself saves. In
    // the other order the store would hold the gold with an uncollected achievement, and the
    // reward could be taken again after a restart.
    achievements->Collect(gold);  // the gold award saves; the closing save falls in the same frame
    // The default of -1 tells a key that was not written from a stored 0. Both values are read
    // before Close, since the store is not used after it.
    const std::int64_t savedCollected = store.GetInt("a-collected-0", -1);
    const std::int64_t savedGold = store.GetInt("gold", -1);
    engine::PlayerStore::Close();
    EXPECT_EQ(savedCollected, 1);
    EXPECT_EQ(savedGold, 25);
}

// Gold is a 32-bit count: a reward beyond it pays the most gold there is, and adding to a
// nearly full purse stops at the top instead of wrapping around.
TEST_F(Achievements, GoldRewardsSaturateAtTheLargestAmount) {
    struct Case {
        const char* name;
        int goldBefore;
        IdleNumber reward;
        int goldAfter;
    };
    const int top = std::numeric_limits<int>::max();
    // The largest amount is 2147483647, so 2^31 is one too many and pays exactly that. A purse 5
    // below the top gains 5 of the 25 gold. A fraction is cut toward zero, 2.9 to 2, and a debt is
    // paid off by plain addition: -100 + 25 = -75.
    const Case cases[] = {
        {"25 gold", 0, IdleNumber(25), 25},
        {"a fraction is cut", 0, IdleNumber(2.9), 2},
        {"2^31 gold", 0, IdleNumber(2147483648.0), top},
        {"a reward with a suffix", 10, IdleNumber("5AA"), top},
        {"a nearly full purse", top - 5, IdleNumber(25), top},
        {"in debt", -100, IdleNumber(25), -75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case takes a new item, because Collect leaves the item marked as collected.
        AchievementItem& item = AddAchievement(AchievementType::WorkersCount, 1);
        item.rewardType = AchievementReward::Gold;
        item.reward = c.reward;
        item.unlocked = true;
        manager->goldCredits = c.goldBefore;
        achievements->Collect(item);
        EXPECT_EQ(manager->goldCredits, c.goldAfter);
    }
}
