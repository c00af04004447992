#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>

#include "app/simulator/PacingReport.h"
#include "app/simulator/Simulation.h"
#include "core/IdleManager.h"
#include "engine/debug/Log.h"
#include "engine/storage/TempFolder.h"

using game::AchievementType;
using game::IdleManager;
using game::Simulation;

namespace {

constexpr int kFactories = 6;  // the main scene's factories, numbers 0 to 5

// The shipped tables, loaded by a new game's start.
class PacingTest : public testing::Test {
protected:
    void SetUp() override {
        Simulation::Options options;
        options.dataFolder = folder.path();
        options.scene.factoryCount = kFactories;
        simulation = std::make_unique<Simulation>(options);
    }
    static const IdleManager& manager() { return *IdleManager::instance(); }

    TempFolder folder;
    engine::ScopedLogCapture quiet;
    std::unique_ptr<Simulation> simulation;
};

}  // namespace

// The pace itself (the casual and greedy players on seeds 1 to 6) is checked by the balance
// sweep in the release build (scripts/balance --pacing-test, run by scripts/test); these are
// the tables' static checks.
TEST_F(PacingTest, TheLadderHoldsTenMunitionsEachWorthMoreAndHarderToReach) {
    const auto& munitions = manager().gameDataMunitions->items;
    ASSERT_GE(munitions.size(), 10u);
    for (std::size_t i = 1; i < munitions.size(); ++i) {
        EXPECT_GT(munitions[i]->value, munitions[i - 1]->value) << "munition " << i;
        EXPECT_GT(munitions[i]->upgrade, munitions[i - 1]->upgrade) << "munition " << i;
    }
}

// Each upgrade lies within the valuation a fully built base earns on the munition before it,
// with every research level bought and no gold boosts: the valuation counts arrived workers,
// the exporters' value multipliers and the completed tiers, and grows with the level.
TEST_F(PacingTest, EveryMunitionCanBeReachedWithoutBoosts) {
    const IdleManager& m = manager();
    double capacityFactor = 1.0;
    double exportFactor = 1.0;
    std::set<int> tiers;
    for (const auto& item : m.gameDataResearch->items) {
        tiers.insert(item->tier);
        const double all = 1.0 + item->value * item->levels();
        if (item->effect == game::ResearchEffect::Factory &&
            item->type == game::ResearchEffectType::Capacity) {
            capacityFactor *= all;
        } else if (item->effect == game::ResearchEffect::Exporter &&
                   item->type == game::ResearchEffectType::Value) {
            exportFactor *= all;
        }
    }
    const double workers =
        kFactories * m.gameDataFactories->items.back()->capacity * capacityFactor;
    const auto& munitions = m.gameDataMunitions->items;
    for (std::size_t i = 1; i < munitions.size(); ++i) {
        const double level = static_cast<double>(i - 1);
        const double largest = workers * 100.0 / 30.0 * munitions[i - 1]->value * exportFactor *
                               static_cast<double>(tiers.size() + 1) * (500.0 + 250.0 * level);
        EXPECT_LE(static_cast<double>(munitions[i]->upgrade), largest) << munitions[i]->title;
    }
}

TEST_F(PacingTest, EveryResearchTierCanBeCompleted) {
    std::set<int> tiers;
    for (const auto& item : manager().gameDataResearch->items) {
        tiers.insert(item->tier);
        ASSERT_FALSE(item->costs.empty()) << item->title;
        for (const auto& cost : item->costs) {
            EXPECT_GT(cost, game::IdleNumber(0)) << item->title;
            EXPECT_TRUE(std::isfinite(game::Log10(cost))) << item->title;
        }
    }
    ASSERT_FALSE(tiers.empty());
    EXPECT_EQ(*tiers.begin(), 0);
    EXPECT_EQ(*tiers.rbegin(), static_cast<int>(tiers.size()) - 1) << "no tier is skipped";
}

// Reachable within the munitions the table holds: worker targets within the factories'
// largest capacity with every capacity research bought, research targets within the
// levels bought over every munition, munition targets within the ladder.
TEST_F(PacingTest, EveryAchievementIsReachable) {
    const IdleManager& m = manager();
    double capacityFactor = 1.0;
    std::int64_t researchLevels = 0;
    for (const auto& item : m.gameDataResearch->items) {
        researchLevels += item->levels();
        if (item->effect == game::ResearchEffect::Factory &&
            item->type == game::ResearchEffectType::Capacity) {
            capacityFactor *= 1.0 + item->value * item->levels();
        }
    }
    const double largestCapacity =
        kFactories * m.gameDataFactories->items.back()->capacity * capacityFactor;
    const auto munitions = static_cast<std::int64_t>(m.gameDataMunitions->items.size());
    for (const auto& achievement : m.gameDataAchievements->items) {
        switch (achievement->type) {
            case AchievementType::WorkersCount:
            case AchievementType::WorkersCap:
                EXPECT_LE(achievement->value, largestCapacity) << achievement->title;
                break;
            case AchievementType::ResearchedCount:
                EXPECT_LE(achievement->value, researchLevels * munitions) << achievement->title;
                break;
            case AchievementType::MunitionLevel:
                EXPECT_LT(achievement->value, munitions) << achievement->title;
                break;
            case AchievementType::EarnRate:
            case AchievementType::DronesKilled:
                EXPECT_GT(achievement->value, 0) << achievement->title;
                break;
        }
    }
}
