/*
 * Runs the economy's rate recalculation on small, hand-computed worlds and compares what it
 * derives: income rate, valuation, morale text, hiring speed, tent capacity and exporter
 * multiplier. A table row first arranges research, boosts or levels on the fixture, then the
 * worker counts are set, and the recalculation runs last because its outputs are read straight
 * after it. The tests below the table work on the same fixture and cover repeated recalculation,
 * values handed on to factories and the tent, the munition level and the worker counts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>

#include "core/NumberText.h"
#include "support/EconomyFixture.h"

using namespace game;

namespace {

// One row of inputs and expected outputs. `arrived` and `walking` are worker counts for factory 0;
// the fields from `rate` on are expectations.
struct RateCase {
    const char* name;
    std::function<void(testing_support::EconomyFixture&)> arrange;
    std::int64_t arrived;
    int walking;
    double rate;
    double valuation;  // < 0: not checked
    // Includes a base of 1 that the label leaves out, so 51.0 is compared as a bonus of 50.
    double moraleShown;
    bool moraleAtMaximum;
    int hiresPerSecond;
    double tentCapacity;
    double exporterMultiplier;
};

// Test listings show the case's name rather than the bytes of the struct.
void PrintTo(const RateCase& rateCase, std::ostream* out) {
    *out << rateCase.name;
}

void NoResearch(testing_support::EconomyFixture&) {}

// Ten walking workers bring half of this 0.5 (rate 1.25, bonus 25), twenty-five bring all of it
// (rate 1.5, bonus 50, marked MAX), and with nobody walking the rate stays 1.0.
void MoraleFifty(testing_support::EconomyFixture& f) {
    f.AddResearch(ResearchEffect::Factory, ResearchEffectType::TempValue, 0.5, 1);
}

// The first row is the baseline: 30 arrived workers give a rate of 1.0 and a valuation of 50000.
// The other rows are easiest to read as multiples of it.
const RateCase kRateCases[] = {
    {"ThirtyArrivedEarnOnePerSecond", NoResearch, 30, 0, 1.0, 50000.0, 1.0, false, 2, 25, 1},
    {"TwentyFiveWalkingAtMoraleFifty", MoraleFifty, 30, 25, 1.5, 50000.0, 51.0, true, 2, 25, 1},
    {"TenWalkingAtMoraleFifty", MoraleFifty, 30, 10, 1.25, -1, 26.0, false, 2, 25, 1},
    {"NoWalkingLeavesMoraleAtOne", MoraleFifty, 30, 0, 1.0, -1, 1.0, false, 2, 25, 1},
    {"LastHoldToHireRowWinsTruncated",
     [](auto& f) {
         // The order of these two calls matters: the later row decides, and its fraction is
         // dropped. Swapped, the 3.0 row would decide instead.
         f.AddBoost(BoostType::HoldToHire, 3.0, 2);
         f.AddBoost(BoostType::HoldToHire, 1.9, 1);
     },
     30, 0, 1.0, -1, 1.0, false, 3, 25, 1},
    {"RecruitmentCapacityIsASum",
     [](auto& f) {
         // A multiplier of 1.5 would turn the tent's 25 into 37.5; the expected 26 tells a sum
         // from a product.
         f.AddResearch(ResearchEffect::Recruitment, ResearchEffectType::Capacity, 0.5, 1);
     },
     30, 0, 1.0, -1, 1.0, false, 2, 26, 1},
    {"TwoCompleteTiersTripleTheExporterMultiplier",
     [](auto& f) {
         // One finished slot in tier 0 and one in tier 1 complete both tiers. They give x 3, the
         // boost gives 1 + 0.25 * 2 = 1.5, and 3 * 1.5 = 4.5 scales both the rate and the
         // valuation (50000 * 4.5 = 225000).
         f.AddResearch(ResearchEffect::Factory, ResearchEffectType::Slot, 0.0, 1, 0);
         f.AddResearch(ResearchEffect::Factory, ResearchEffectType::Slot, 0.0, 1, 1);
         f.AddBoost(BoostType::Valuation, 0.25, 2);  // x 1.5
         f.manager->gameDataResearch->RecalcTierCompletion(0);
         f.manager->gameDataResearch->RecalcTierCompletion(1);
     },
     30, 0, 4.5, 225000.0, 1.0, false, 2, 25, 4.5},
    {"FactoryRateResearchMultipliesTheRateNotTheValuation",
     [](auto& f) {
         // Factory research gives 1 + 0.5 * 2 = 2 and exporter research 1.1. The rate takes both
         // (2.2), the valuation just the exporter's part (55000).
         f.AddResearch(ResearchEffect::Factory, ResearchEffectType::Rate, 0.5, 2);
         f.AddResearch(ResearchEffect::Exporter, ResearchEffectType::Value, 0.1, 1);
     },
     30, 0, 2.0 * 1.1, 55000.0, 1.0, false, 2, 25, 1.1},
    // 2^24 + 1 workers become 2^24 in single precision before the product.
    {"WorkersPassThroughSinglePrecision", [](auto& f) { f.factories[0]->SetLevel(2); }, 16777217, 0,
     16777216.0 / 30.0, -1, 1.0, false, 2, 25, 1},
};

// EconomyFixture already serves plain TEST_F tests, so the row parameter is mixed in through
// WithParamInterface; TestWithParam would bring a second testing::Test base.
class RateRecalculation : public testing_support::EconomyFixture,
                          public testing::WithParamInterface<RateCase> {};

}  // namespace

TEST_P(RateRecalculation, WorkedExamples) {
    const RateCase& c = GetParam();
    c.arrange(*this);
    SetWorkers(*factories[0], c.arrived, c.walking);
    manager->RecalculateRates();

    // The tolerance is relative and tight enough to tell 16777216 workers from 16777217, which
    // differ by about 6e-8.
    EXPECT_NEAR(Rate(), c.rate, c.rate * 1e-12);
    if (c.valuation >= 0) {
        EXPECT_NEAR(static_cast<double>(manager->valuation), c.valuation, c.valuation * 1e-12);
    }
    std::string morale = "Morale Bonus +";
    game::numbertext::AppendFixed(morale, c.moraleShown - 1.0, 2);
    morale += c.moraleAtMaximum ? "% MAX" : "%";
    EXPECT_EQ(manager->uiMoraleBonus->bonusText->text(), morale);
    EXPECT_EQ(manager->workersPerSecondWhenHeld, c.hiresPerSecond);
    EXPECT_EQ(static_cast<double>(*tent->workers.capacity()), c.tentCapacity);
    EXPECT_NEAR(static_cast<double>(manager->exporterValueMultiplier), c.exporterMultiplier, 1e-12);
}

// The row's name becomes part of the test's name, so it must be unique and use letters and digits
// without spaces.
INSTANTIATE_TEST_SUITE_P(Cases, RateRecalculation, testing::ValuesIn(kRateCases),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {
using RateOutputs = testing_support::EconomyFixture;
}

// Recalculating twice must give 1 + 0.5 = 1.5, not 2.0, which a running total would reach.
// Dropping the boost to level 0 must bring the saving back to 1.0.
TEST_F(RateOutputs, AreRebuiltFromScratchOnEveryCall) {
    BoostItem& savings = AddBoost(BoostType::FactoryCostsSaving, 0.5, 1);
    AddBoost(BoostType::ResearchCostsSaving, 0.25, 1);
    AddBoost(BoostType::DroneRewards, 1.0, 1);
    AddResearch(ResearchEffect::Worker, ResearchEffectType::Rate, 0.1, 1);
    manager->RecalculateRates();
    manager->RecalculateRates();
    EXPECT_DOUBLE_EQ(manager->factoryCostSavings, 1.5);
    EXPECT_DOUBLE_EQ(manager->researchCostSavings, 1.25);
    EXPECT_DOUBLE_EQ(manager->droneRewardBonus, 2.0);
    EXPECT_EQ(manager->workerWalkSpeed, 0.5f + 0.1f) << "added in single precision";

    savings.currentLevel = 0;
    manager->RecalculateRates();
    EXPECT_DOUBLE_EQ(manager->factoryCostSavings, 1.0);
}

TEST_F(RateOutputs, PushCapacityAndGrowthIntoBuiltFactoriesAndTheTent) {
    AddFactories(1);
    // Locks factory 1, so the recalculation has one built and one locked factory to tell apart.
    factories[1]->ResetFactory(false);
    AddResearch(ResearchEffect::Factory, ResearchEffectType::Capacity, 0.25, 1);  // F = 1.25
    AddResearch(ResearchEffect::Factory, ResearchEffectType::Add, 3.0, 1);        // 3 / min
    AddBoost(BoostType::FactoryAdd, 3.0, 1);                                      // 6 / min
    AddBoost(BoostType::RecruitmentRate, 1.0, 1);                                 // R = 2
    ASSERT_TRUE(factories[0]->SetLevel(1));
    manager->RecalculateRates();

    EXPECT_EQ(factories[0]->workers.capacity(), 2500);
    // Research and boost add up to 3 + 3 = 6 workers a minute, stored as 0.1 a second.
    EXPECT_DOUBLE_EQ(factories[0]->workers.rateOfChange(), 6.0 / 60.0);
    EXPECT_EQ(factories[1]->workers.capacity(), Factory::StartingCapacity) << "locked: untouched";
    EXPECT_DOUBLE_EQ(factories[1]->workers.rateOfChange(), 0.0);
    EXPECT_NEAR(static_cast<double>(tent->workers.rateOfChange()), 30.0 * 2.0 / 60.0, 1e-15);
    EXPECT_EQ(manager->GetFactoryCapacity(), 2500) << "locked factories do not count";
}

// Against the table's baseline the valuation grows 7.5 times (375000 to 50000) but the rate 5
// times, so one cannot be derived from the other by a fixed factor.
TEST_F(RateOutputs, ValuationGrowsWithTheMunitionLevel) {
    manager->munitionLevel = 1;  // worth 5
    SetWorkers(*factories[0], 30, 0);
    manager->RecalculateRates();
    EXPECT_NEAR(static_cast<double>(manager->valuation), 30 * 100.0 / 30.0 * 5 * 750, 1e-6);
    EXPECT_NEAR(Rate(), 5.0, 1e-12);
}

// Arrived workers are 10 + 5 = 15; the 2 + 1 still walking raise the last count to 18. The counts
// are read without a recalculation.
TEST_F(RateOutputs, WorkerCountsSeparateArrivedFromWalking) {
    AddFactories(2);
    SetWorkers(*factories[0], 10, 2);
    SetWorkers(*factories[2], 5, 1);
    EXPECT_EQ(manager->GetWorkersCount(), 15);
    EXPECT_DOUBLE_EQ(manager->GetTotalWorkers(), 15.0);
    EXPECT_EQ(manager->GetWorkersCountIncludingWalking(), 18);
}
