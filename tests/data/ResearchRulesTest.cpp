/*
 * Checks the level, cost and bonus rules of research projects and boosts, and what follows when a
 * project reaches its last level. That step goes through the current IdleManager instance, which
 * recomputes the project's tier and raises the static OnResearchItemComplete; ResearchTierUnlocker
 * then shows or hides its children by tier. Tier flags are stored, not derived on each query, so
 * they change only at such a completion. Most tests share a fixture with a small table, while the
 * plain ones show the behaviour without a manager or without a research table.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/IdleManager.h"
#include "data/GameDataBoosts.h"
#include "data/GameDataResearch.h"
#include "data/ResearchTierUnlocker.h"
#include "engine/scene/Scene.h"

using namespace game;

namespace {

// Tier 0: two projects of 3 and 1 levels; tier 1: one project of 2 levels and one with no
// levels at all.
const char* const ResearchTable = R"({
    "0": {"0": {"title": "A", "desc": "", "effect": "factory", "type": "rate", "value": "0.05",
                "costs": ["100", "200", "400"]},
          "1": {"title": "B", "desc": "", "effect": "exporter", "type": "value", "value": "0.1",
                "costs": ["1K"]}},
    "1": {"0": {"title": "C", "desc": "", "effect": "worker", "type": "rate", "value": "0.1",
                "costs": ["10K", "20K"]},
          "1": {"title": "D", "desc": "", "effect": "factory", "type": "slot", "value": "0",
                "costs": []}}
})";

// A scene with a central game state holding the research table above, counting
// OnResearchItemComplete.
class ResearchRules : public testing::Test {
protected:
    void SetUp() override {
        manager = &scene.CreateGameObject("IdleManager").AddComponent<IdleManager>();
        // Only its tables and events are used here: kept from starting, its start sequence
        // would load the shipped tables over the one below.
        manager->setEnabled(false);
        manager->gameDataResearch = GameDataResearch::LoadFromText(ResearchTable);
        // Borrowed from the manager, which keeps ownership, so it is valid only while the scene
        // lives and the table is not replaced.
        research = manager->gameDataResearch.get();
        subscription = IdleManager::OnResearchItemComplete.Subscribe([this] { ++completions; });
    }
    // The event outlives each fixture and the handler captures this, so a subscription left behind
    // would call into a destroyed object during a later test.
    void TearDown() override { IdleManager::OnResearchItemComplete.Unsubscribe(subscription); }

    // Indexes follow the table across tiers: 0 is A, 1 is B, 2 is C and 3 is D.
    ResearchItem& Item(int index) { return *research->items[index]; }

    engine::Scene scene;
    IdleManager* manager = nullptr;
    GameDataResearch* research = nullptr;
    engine::Event::Subscription subscription;
    int completions = 0;
};

}  // namespace

TEST_F(ResearchRules, IncrementLevelStopsAtTheLastLevelAndReportsCompletionOnce) {
    ResearchItem& item = Item(0);
    EXPECT_TRUE(item.IncrementLevel());
    EXPECT_TRUE(item.IncrementLevel());
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(item.IsComplete());
    EXPECT_TRUE(item.IncrementLevel());
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(item.IsComplete());
    // With all 3 levels taken, a further call returns false, leaves the level alone and raises no
    // second event.
    EXPECT_FALSE(item.IncrementLevel());
    EXPECT_EQ(item.currentLevel, 3);
    EXPECT_EQ(completions, 1);
}

TEST_F(ResearchRules, SetLevelAcceptsZeroToLevels) {
    ResearchItem& item = Item(0);
    EXPECT_TRUE(item.SetLevel(1));
    EXPECT_EQ(completions, 0);
    // Jumping from 1 straight to 3 counts as one completion, not one for each level passed.
    EXPECT_TRUE(item.SetLevel(3));
    EXPECT_TRUE(item.IsComplete());
    EXPECT_EQ(completions, 1);
    // 4 is the first value past the last level. A refused value is not clamped; the old level
    // stays.
    for (int refused : {4, 100, -1}) {
        EXPECT_FALSE(item.SetLevel(refused)) << refused;
        EXPECT_EQ(item.currentLevel, 3);
    }
    // Lowering the level is allowed and raises nothing, since 0 is not the last level of this
    // project.
    EXPECT_TRUE(item.SetLevel(0));
    EXPECT_EQ(item.currentLevel, 0);
    EXPECT_EQ(completions, 1);
}

TEST_F(ResearchRules, CurrentCostIsTheListedPriceDividedBySavings) {
    ResearchItem& item = Item(0);
    item.SetLevel(1);
    // The current level is the index into costs, so level 1 reads costs[1], which is 200; savings
    // of 2.0 then make it 100.
    EXPECT_EQ(static_cast<double>(item.currentCost()), 200.0);
    manager->researchCostSavings = 2.0;
    EXPECT_EQ(static_cast<double>(item.currentCost()), 100.0);
    EXPECT_EQ(static_cast<double>(item.costs[1]), 200.0) << "the listed price is kept";
    item.SetLevel(3);
    // At level 3 there is no costs[3], so asking for the price of a finished project throws.
    // Callers need to check IsComplete first.
    EXPECT_THROW(item.currentCost(), std::out_of_range);
}

// Uses no fixture, so no manager exists: the price is not divided by savings, and SetLevel still
// works but neither raises the event nor updates the tier.
TEST(ResearchItemAlone, CostsTheListedPriceAndCompletesQuietlyWithoutAGameState) {
    ASSERT_EQ(IdleManager::instance(), nullptr);
    auto table = GameDataResearch::LoadFromText(ResearchTable);
    ResearchItem& item = *table->items[0];
    EXPECT_EQ(static_cast<double>(item.currentCost()), 100.0);
    int completions = 0;
    auto subscription = IdleManager::OnResearchItemComplete.Subscribe([&] { ++completions; });
    EXPECT_TRUE(item.SetLevel(3));
    EXPECT_EQ(completions, 0);
    IdleManager::OnResearchItemComplete.Unsubscribe(subscription);
    EXPECT_FALSE(table->IsResearchTierComplete(0)) << "no game state recomputed the tier";
}

TEST_F(ResearchRules, CurrentBonusIsValueTimesLevel) {
    ResearchItem& item = Item(0);
    EXPECT_EQ(item.currentBonus(), 0.0);
    item.SetLevel(3);
    // 0.05 times 3 is compared with a tolerance because these decimals have no exact binary form.
    EXPECT_NEAR(item.currentBonus(), 0.15, 1e-12);
}

TEST_F(ResearchRules, TierCompletesWithItsLastProjectAndStaysCompleteAfterAReset) {
    // B has a single level, so one increment completes it, but tier 0 still waits for A.
    Item(1).IncrementLevel();
    EXPECT_FALSE(manager->IsResearchTierComplete(0));
    EXPECT_EQ(research->GetTiersCompleteCount(), 0);
    EXPECT_EQ(completions, 1) << "raised for every completed project, tier change or not";

    Item(0).SetLevel(3);
    EXPECT_TRUE(manager->IsResearchTierComplete(0));
    EXPECT_EQ(research->GetTiersCompleteCount(), 1);

    // Resetting A, B and C triggers no check. D has no levels, so setting it to 0 does complete it
    // and rechecks tier 1, which stays incomplete because C was never finished. The count
    // therefore remains 1.
    for (auto& item : research->items) {
        item->SetLevel(0);
    }
    EXPECT_TRUE(manager->IsResearchTierComplete(0));
    EXPECT_EQ(research->GetTiersCompleteCount(), 1);

    // Only a completion check recomputes the tier.
    Item(1).SetLevel(1);
    // B completes again and forces a recount, which now finds A at level 0 and clears the flag.
    EXPECT_FALSE(manager->IsResearchTierComplete(0));
}

TEST_F(ResearchRules, ProjectWithoutLevelsIsAlwaysComplete) {
    ResearchItem& empty = Item(3);
    EXPECT_TRUE(empty.IsComplete());
    EXPECT_FALSE(empty.IncrementLevel());
    EXPECT_EQ(completions, 0);
    // Level 0 is also the last level here, so setting it counts as reaching the end and raises the
    // event, although nothing changed. IncrementLevel has no level to move to and stays silent.
    EXPECT_TRUE(empty.SetLevel(0));
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(manager->IsResearchTierComplete(1)) << "project C is not complete";
    Item(2).SetLevel(2);
    EXPECT_TRUE(manager->IsResearchTierComplete(1));
}

TEST_F(ResearchRules, UnknownTiersAreIncompleteAndLeftAlone) {
    // The table has tiers 0 and 1, so -1 and 2 lie just outside on either side. Recomputing them
    // must not add entries to tierCompletion.
    for (int tier : {-1, 2, 1000}) {
        research->RecalcTierCompletion(tier);
        EXPECT_FALSE(research->IsResearchTierComplete(tier)) << tier;
        EXPECT_FALSE(manager->IsResearchTierComplete(tier)) << tier;
    }
    EXPECT_EQ(research->tierCompletion.size(), 2u);
}

TEST(IdleManagerInstance, IsSetOnWakeAndClearedWhenDestroyed) {
    engine::Scene scene;
    EXPECT_EQ(IdleManager::instance(), nullptr);
    auto& object = scene.CreateGameObject("IdleManager");
    IdleManager& manager = object.AddComponent<IdleManager>();
    // Adding the component is enough to set the instance; no tick has run yet.
    EXPECT_EQ(IdleManager::instance(), &manager);
    EXPECT_FALSE(manager.IsResearchTierComplete(0)) << "no research table yet";
    scene.Destroy(&object);
    // After this tick the references object and manager must not be used, so the check goes
    // through the static accessor.
    scene.Tick(0.1f);
    EXPECT_EQ(IdleManager::instance(), nullptr);
}

TEST(BoostItem, LevelsCostsAndBonus) {
    auto table = GameDataBoosts::LoadFromText(R"({"0": {"title": "B", "desc": "", "type":
        "drone_reward", "value": "0.25", "costs": [15, 30]}})");
    BoostItem& boost = *table->items[0];
    EXPECT_EQ(boost.currentCost(), 15);
    EXPECT_EQ(boost.currentBonus(), 0.0);
    EXPECT_TRUE(boost.IncrementLevel());
    EXPECT_EQ(boost.currentCost(), 30);
    EXPECT_TRUE(boost.IncrementLevel());
    EXPECT_FALSE(boost.IncrementLevel());
    // 0.25 times 2 is exact in binary, so plain equality is enough here.
    EXPECT_EQ(boost.currentBonus(), 0.5);
    EXPECT_THROW(boost.currentCost(), std::out_of_range);
    EXPECT_FALSE(boost.SetLevel(3));
    EXPECT_FALSE(boost.SetLevel(-1));
    EXPECT_EQ(boost.currentLevel, 2);
    EXPECT_TRUE(boost.SetLevel(1));
    EXPECT_EQ(boost.currentLevel, 1);
}

TEST_F(ResearchRules, TierUnlockerShowsTheChildrenOfCompleteTiers) {
    auto& unlockerObject = scene.CreateGameObject("Unlocker");
    std::vector<engine::GameObject*> children;
    // The child's position is its tier number. The third child has index 2, which matches no tier
    // in the table, so it stays hidden after every event.
    for (const char* name : {"tier 0", "tier 1", "beyond the last tier"}) {
        children.push_back(&scene.CreateGameObject(name, &unlockerObject.transform()));
    }
    unlockerObject.AddComponent<ResearchTierUnlocker>();
    scene.Tick(0.1f);  // Start subscribes
    EXPECT_TRUE(children[0]->activeSelf()) << "untouched until the first event";

    // Raised by hand without completing anything, so all children follow the stored flags, which
    // are still false.
    IdleManager::OnResearchItemComplete.Raise();
    EXPECT_FALSE(children[0]->activeSelf());
    EXPECT_FALSE(children[1]->activeSelf());
    EXPECT_FALSE(children[2]->activeSelf());

    // Finishing C already completes tier 1, because D has no levels and counts as complete; the
    // next line only raises the event again.
    Item(2).SetLevel(2);
    Item(3).SetLevel(0);
    EXPECT_FALSE(children[0]->activeSelf());
    EXPECT_TRUE(children[1]->activeSelf());
    EXPECT_FALSE(children[2]->activeSelf());

    Item(0).SetLevel(3);
    // This call is what completes tier 0, and the child is visible right after it, so the tier
    // must be recomputed before the event reaches the unlocker.
    Item(1).SetLevel(1);
    EXPECT_TRUE(children[0]->activeSelf());
    EXPECT_FALSE(children[2]->activeSelf());
}
