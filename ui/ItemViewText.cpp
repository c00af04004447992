/*
 * Stateless helpers that turn item records into row texts, a bar's fill share and a row order. The
 * format functions return the string that BonusText takes, and WithValue puts a finished value
 * into a description.
 */
#include "ui/ItemViewText.h"

#include <cstdint>

#include "core/NumberFormat.h"

namespace game::itemviewtext {

namespace {

// Single-precision 0.01 widened to double: values below it need a decimal in percent.
constexpr double kOnePercent = static_cast<double>(0.01f);

// A value of 0.005 gets one decimal, while 0.01 as a double lies just above the widened constant
// and gets none.
std::string PercentFormat(double value) {
    return value < kOnePercent ? "P1" : "P0";
}

}  // namespace

std::string ResearchValueFormat(const ResearchItem& item) {
    if (item.type == ResearchEffectType::Add) {
        return "0";
    }
    if (item.type == ResearchEffectType::Capacity && item.effect == ResearchEffect::Recruitment) {
        return "0";
    }
    return PercentFormat(item.value);
}

std::string BoostValueFormat(const BoostItem& item) {
    if (item.type == BoostType::HoldToHire) {
        return "0";
    }
    return PercentFormat(item.value);
}

std::string BonusText(double bonus, const std::string& format) {
    // Built in two steps: g++ 12 warns falsely (-Wrestrict) on "+" + std::string.
    std::string text = "+";
    text += numberformat::Format(bonus, format);
    return text;
}

// The search runs over the description alone and resumes after each placeholder, so a "{0}" inside
// the value is not expanded. For "Earn {0} now" the pieces are "Earn ", the value and " now".
std::string WithValue(const std::string& description, const std::string& value) {
    static const std::string kPlaceholder = "{0}";
    std::string text;
    std::size_t from = 0;
    for (std::size_t at = description.find(kPlaceholder); at != std::string::npos;
         at = description.find(kPlaceholder, from)) {
        text.append(description, from, at - from);
        text += value;
        from = at + kPlaceholder.size();
    }
    text.append(description, from, std::string::npos);
    return text;
}

float LevelFill(std::int32_t currentLevel, std::int32_t levels) {
    // Guards the division below, where 3 of 4 levels gives 0.75.
    if (levels <= 0) {
        return 1.0f;
    }
    return static_cast<float>(currentLevel) / static_cast<float>(levels);
}

std::string AchievementTargetText(const AchievementItem& item) {
    if (item.type == AchievementType::EarnRate) {
        return IdleNumber(item.value).GetAsString();
    }
    return std::to_string(item.value);
}

std::string AchievementRewardText(const AchievementItem& item) {
    if (item.rewardType == AchievementReward::Gold) {
        // The cast drops a fraction: 12.9 reads 12.
        return std::to_string(static_cast<std::int32_t>(static_cast<double>(item.reward)));
    }
    return item.reward.GetAsString();
}

// Returns false for an item compared with itself, as a sort predicate must. An uncollected locked
// row still goes before a collected unlocked one.
bool AchievementRowBefore(const AchievementItem& a, const AchievementItem& b) {
    if (a.collected != b.collected) {
        return !a.collected;
    }
    if (a.unlocked != b.unlocked) {
        return a.unlocked;
    }
    return a.number < b.number;
}

}  // namespace game::itemviewtext
