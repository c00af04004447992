/*
 * Checks the helpers that turn item values into row text: the number format picked for research
 * and boost values, the filling of placeholders in descriptions, and the wording of achievement
 * targets and rewards. Each test fills a plain item by hand and compares the returned string, with
 * no scene or manager involved.
 */
#include <gtest/gtest.h>

#include "ui/ItemViewText.h"

using namespace game;
using namespace game::itemviewtext;

TEST(ItemViewText, ResearchValuesAreWholeForAddedAmountsAndPercentOtherwise) {
    // Added amounts and recruitment capacity are whole numbers, even for 0.5, while the same
    // Capacity type on a factory is a percentage. Percentages switch at 0.01: 0.0099 keeps one
    // decimal and 0.01 has none.
    struct Case {
        ResearchEffect effect;
        ResearchEffectType type;
        double value;
        const char* format;
    } cases[] = {
        {ResearchEffect::Factory, ResearchEffectType::Add, 0.5, "0"},
        {ResearchEffect::Recruitment, ResearchEffectType::Capacity, 5.0, "0"},
        {ResearchEffect::Factory, ResearchEffectType::Capacity, 0.25, "P0"},
        {ResearchEffect::Factory, ResearchEffectType::Rate, 0.005, "P1"},
        {ResearchEffect::Factory, ResearchEffectType::Rate, 0.01, "P0"},
        {ResearchEffect::Exporter, ResearchEffectType::Value, 0.0099, "P1"},
    };
    for (const Case& c : cases) {
        ResearchItem item;
        item.effect = c.effect;
        item.type = c.type;
        item.value = c.value;
        EXPECT_EQ(ResearchValueFormat(item), c.format) << c.value;
    }
}

TEST(ItemViewText, BoostValuesAreWholeForHoldToHireOnly) {
    BoostItem hire;
    hire.type = BoostType::HoldToHire;
    // The type outranks the size of the value: 0.005 is whole here but gets one decimal as a drone
    // reward below.
    hire.value = 0.005;
    EXPECT_EQ(BoostValueFormat(hire), "0");
    BoostItem drones;
    drones.type = BoostType::DroneRewards;
    drones.value = 0.25;
    EXPECT_EQ(BoostValueFormat(drones), "P0");
    drones.value = 0.005;
    EXPECT_EQ(BoostValueFormat(drones), "P1");
}

TEST(ItemViewText, DescriptionsTakeTheValueAtEveryPlaceholder) {
    EXPECT_EQ(WithValue("Hire {0} more, {0} a second", "2"), "Hire 2 more, 2 a second");
    EXPECT_EQ(WithValue("No value here", "2"), "No value here");
    EXPECT_EQ(WithValue("{0}", "10%"), "10%");
}

TEST(ItemViewText, AchievementTargetsAndRewardsFollowTheirKinds) {
    AchievementItem rate;
    rate.type = AchievementType::EarnRate;
    rate.value = 1500;
    rate.reward = IdleNumber(1500);
    rate.rewardType = AchievementReward::Credits;
    EXPECT_EQ(AchievementTargetText(rate), "1.50K");
    EXPECT_EQ(AchievementRewardText(rate), "1.50K");

    AchievementItem workers;
    // The same 1500 as above stays in plain digits, because only the earning rate uses the short
    // form.
    workers.type = AchievementType::WorkersCount;
    workers.value = 1500;
    // Rounding would give 26, so this value tells truncation from rounding.
    workers.reward = IdleNumber(25.9);
    workers.rewardType = AchievementReward::Gold;
    EXPECT_EQ(AchievementTargetText(workers), "1500");
    EXPECT_EQ(AchievementRewardText(workers), "25") << "gold is whole, truncated";
}
