/*
 * Checks the game data tables as IdleManager loads them, for completeness and for balance. The
 * fixture makes one scene with one manager and loads the data once for the suite. The tests then
 * read the tables through that shared manager and change nothing, so they can run in any order.
 * Many checks compare neighbouring rows or levels instead of fixed figures, so single numbers can
 * be retuned as long as costs, values and capacities keep rising. The last test puts a value into
 * the description texts to check their wording.
 */
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/IdleManager.h"
#include "engine/scene/Scene.h"
#include "ui/ItemViewText.h"

using namespace game;

namespace {

// Loads the shipped tables once through the central game state, as start-up does.
class ShippedTables : public testing::Test {
protected:
    static void SetUpTestSuite() {
        scene = new engine::Scene();
        // The pointer refers to a component made through the scene, so it can be used only while
        // the scene exists. TearDownTestSuite deletes just the scene.
        manager = &scene->CreateGameObject("IdleManager").AddComponent<IdleManager>();
        manager->LoadGameData();
    }
    static void TearDownTestSuite() {
        delete scene;
        scene = nullptr;
    }

    // Static because GoogleTest builds a new fixture object for each test, and ordinary members
    // would not carry the loaded tables from one test to the next.
    static inline engine::Scene* scene = nullptr;
    static inline IdleManager* manager = nullptr;
};

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

}  // namespace

// One pass over the items collects the effect pairs, the number of items in each tier and the
// lowest first cost in each tier. The loops after it judge these totals, which no single item
// could show.
TEST_F(ShippedTables, ResearchHasRisingTiersAndEveryActingPair) {
    const GameDataResearch& research = *manager->gameDataResearch;
    ASSERT_GE(research.tierCompletion.size(), 5u);
    // The pairs the table has to offer at least once. The check runs one way only: a further pair
    // in the table does not fail the test.
    const std::set<std::pair<ResearchEffect, ResearchEffectType>> acting = {
        {ResearchEffect::Factory, ResearchEffectType::Rate},
        {ResearchEffect::Factory, ResearchEffectType::Capacity},
        {ResearchEffect::Factory, ResearchEffectType::TempValue},
        {ResearchEffect::Factory, ResearchEffectType::Add},
        {ResearchEffect::Exporter, ResearchEffectType::Value},
        {ResearchEffect::Recruitment, ResearchEffectType::Rate},
        {ResearchEffect::Recruitment, ResearchEffectType::Capacity},
        {ResearchEffect::Worker, ResearchEffectType::Rate}};
    std::set<std::pair<ResearchEffect, ResearchEffectType>> found;
    std::map<int, int> perTier;
    std::map<int, double> cheapestOfTier;
    for (const auto& item : research.items) {
        const std::string name = item->title;
        found.insert({item->effect, item->type});
        ++perTier[item->tier];
        EXPECT_TRUE(Contains(item->description, "{0}")) << name;
        // An assertion that ends the test, because costs[0] is read below and an item without
        // levels would have no such entry.
        ASSERT_GE(item->levels(), 1) << name;
        for (int level = 1; level < item->levels(); ++level) {
            EXPECT_GT(item->costs[level], item->costs[level - 1]) << name << " level " << level;
        }
        const double first = static_cast<double>(item->costs[0]);
        // The count check has to come first: operator[] on a tier not seen yet would insert 0, and
        // no positive cost is below that. First costs of 500, 300 and 400 in one tier leave 300.
        if (!cheapestOfTier.count(item->tier) || first < cheapestOfTier[item->tier]) {
            cheapestOfTier[item->tier] = first;
        }
        // Two kinds of item add whole units and need a whole value of 1 or more. The others hold a
        // fraction strictly between 0 and 1.
        const bool wholeNumbers =
            item->type == ResearchEffectType::Add || (item->effect == ResearchEffect::Recruitment &&
                                                      item->type == ResearchEffectType::Capacity);
        if (wholeNumbers) {
            EXPECT_GE(item->value, 1.0) << name;
            // The cast to long drops the fraction, so 3.0 equals itself and passes, while 2.5
            // becomes 2 and fails.
            EXPECT_EQ(item->value, static_cast<double>(static_cast<long>(item->value))) << name;
        } else {
            EXPECT_GT(item->value, 0.0) << name;
            EXPECT_LT(item->value, 1.0) << name;
        }
    }
    for (const auto& pair : acting) {
        EXPECT_TRUE(found.count(pair)) << "effect " << static_cast<int>(pair.first) << " type "
                                       << static_cast<int>(pair.second);
    }
    for (const auto& [tier, count] : perTier) {
        EXPECT_GE(count, 3) << "tier " << tier;
        EXPECT_LE(count, 6) << "tier " << tier;
        if (tier > 0) {
            // Only the cheapest items of the two tiers are compared, so a dear item of the lower
            // tier may still cost more than a cheap one of the next.
            EXPECT_GT(cheapestOfTier[tier], cheapestOfTier[tier - 1]) << "tier " << tier;
        }
    }
    // The number of tiers the items use has to match the completion entries, so a tier added on
    // one side alone fails here.
    EXPECT_EQ(perTier.size(), research.tierCompletion.size());
}

// A row is a level and costs has one column for each factory. Prices must rise both ways: down a
// column from level to level, and along a row from one factory to the next.
TEST_F(ShippedTables, FactoriesPriceSixFactoriesOverTenLevels) {
    const auto& rows = manager->gameDataFactories->items;
    ASSERT_GE(rows.size(), 10u);
    for (std::size_t level = 0; level < rows.size(); ++level) {
        // Ends the test on a short row, since the loop below reads columns 0 to 5 of this row and
        // of the one before.
        ASSERT_EQ(rows[level]->levels(), 6) << "level " << level;
        EXPECT_FALSE(rows[level]->title.empty());
        if (level > 0) {
            EXPECT_GT(rows[level]->capacity, rows[level - 1]->capacity) << "level " << level;
        }
        for (int factory = 0; factory < 6; ++factory) {
            if (level > 0) {
                EXPECT_GT(rows[level]->costs[factory], rows[level - 1]->costs[factory])
                    << "level " << level << " factory " << factory;
            }
            if (factory > 0) {
                EXPECT_GT(rows[level]->costs[factory], rows[level]->costs[factory - 1])
                    << "level " << level << " factory " << factory;
            }
        }
    }
    EXPECT_LE(static_cast<double>(rows[0]->costs[0]), 100.0) << "the first factory is cheap";
}

TEST_F(ShippedTables, BoostsCoverEveryTypeAndDropTheIgnoredRow) {
    std::set<BoostType> found;
    for (const auto& boost : manager->gameDataBoosts->items) {
        found.insert(boost->type);
        EXPECT_TRUE(Contains(boost->description, "{0}")) << boost->title;
        ASSERT_GE(boost->levels(), 1) << boost->title;
        for (int level = 0; level < boost->levels(); ++level) {
            EXPECT_GE(boost->costs[level], 10) << boost->title;
            EXPECT_LT(boost->costs[level], 1000) << boost->title;
            if (level > 0) {
                EXPECT_GT(boost->costs[level], boost->costs[level - 1]) << boost->title;
            }
        }
    }
    EXPECT_EQ(found.count(BoostType::Ignore), 0u);
    // This list is written by hand, so a new boost type is checked for only once it is added here.
    for (BoostType type : {BoostType::HoldToHire, BoostType::Valuation, BoostType::RecruitmentRate,
                           BoostType::FactoryAdd, BoostType::FactoryCostsSaving,
                           BoostType::ResearchCostsSaving, BoostType::DroneRewards}) {
        EXPECT_TRUE(found.count(type)) << "boost type " << static_cast<int>(type);
    }
}

TEST_F(ShippedTables, MunitionsGrowInValueAndInTheValuationTheyNeed) {
    const auto& munitions = manager->gameDataMunitions->items;
    ASSERT_GE(munitions.size(), 10u);
    // Compares each row with the one before, so the order of the rows is part of what is tested.
    for (std::size_t i = 1; i < munitions.size(); ++i) {
        EXPECT_GE(munitions[i]->value, 2.0 * munitions[i - 1]->value) << munitions[i]->title;
        EXPECT_GT(munitions[i]->upgrade, munitions[i - 1]->upgrade) << munitions[i]->title;
        if (i > 1) {
            // Each step needs a larger multiple of the previous one's valuation than the value
            // gained, so each upgrade takes longer than the last.
            const double upgradeRatio = static_cast<double>(munitions[i]->upgrade) /
                                        static_cast<double>(munitions[i - 1]->upgrade);
            // This is the gain already made, from row i - 2 to row i - 1, which is why the check
            // starts at the third row. With values 1 and 3 the ratio is 3: an upgrade figure going
            // from 100 to 400 passes, from 100 to 300 it fails.
            const double valueRatio = munitions[i - 1]->value / munitions[i - 2]->value;
            EXPECT_GT(upgradeRatio, valueRatio) << munitions[i]->title;
        }
    }
}

TEST_F(ShippedTables, AchievementsCoverEveryMeasureWithBothRewards) {
    const auto& achievements = manager->gameDataAchievements->items;
    ASSERT_GE(achievements.size(), 24u);
    std::set<AchievementType> measures;
    std::set<AchievementReward> rewards;
    for (const auto& achievement : achievements) {
        measures.insert(achievement->type);
        rewards.insert(achievement->rewardType);
        EXPECT_GT(achievement->value, 0) << achievement->title;
        EXPECT_GT(achievement->reward, IdleNumber(0)) << achievement->title;
        EXPECT_TRUE(Contains(achievement->description, "{0}")) << achievement->title;
    }
    // The sets drop duplicates, so their sizes count distinct kinds. Both numbers are exact: a
    // table that gains a seventh measure needs a change here too.
    EXPECT_EQ(measures.size(), 6u);
    EXPECT_EQ(rewards.size(), 2u);
}

TEST_F(ShippedTables, EveryCountInADescriptionReadsWellInTheSingular) {
    // A count goes into a description as it is, so the text must read as well with 1 as with
    // 25: no "Hire 1 more recruits". A plural noun straight after the count gives it away.
    std::vector<std::string> descriptions;
    for (const auto& item : manager->gameDataResearch->items) {
        // Only research and boosts whose value is shown with the format "0" are collected.
        // Achievements are all taken, whatever they measure.
        if (itemviewtext::ResearchValueFormat(*item) == "0") {
            descriptions.push_back(item->description);
        }
    }
    for (const auto& item : manager->gameDataBoosts->items) {
        if (itemviewtext::BoostValueFormat(*item) == "0") {
            descriptions.push_back(item->description);
        }
    }
    for (const auto& item : manager->gameDataAchievements->items) {
        descriptions.push_back(item->description);
    }
    // With nothing collected, the loop below would pass without having checked a single text.
    ASSERT_FALSE(descriptions.empty());
    // Matches a 1 at the start or after white space, then one space and a word ending in s. "Hire
    // 1 recruits" is caught and "Hire 1 recruit" is not; in "11 recruits" the last 1 follows a
    // digit, so it does not match.
    const std::regex pluralAfterOne(R"((^|\s)1 [A-Za-z]+s\b)");
    for (const std::string& description : descriptions) {
        const std::string one = itemviewtext::WithValue(description, "1");
        EXPECT_FALSE(std::regex_search(one, pluralAfterOne)) << one;
    }
}
