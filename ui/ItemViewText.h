#pragma once

#include <cstdint>
#include <string>

#include "data/AchievementItem.h"
#include "data/BoostItem.h"
#include "data/ResearchItem.h"

// The texts the research, boost and achievement rows build from their records: the number
// format a record's values are written in, its description with the value put in, and the
// achievements' target and reward texts.
namespace game::itemviewtext {

// "0" for whole-number effects (Add, and the recruitment tent's Capacity), otherwise "P0",
// or "P1" for values below one percent.
std::string ResearchValueFormat(const ResearchItem& item);
// "0" for HoldToHire (whole workers a second), otherwise "P0", or "P1" below one percent.
std::string BoostValueFormat(const BoostItem& item);

// A bought bonus: "+" and the bonus in `format` ("+10%", "+2").
std::string BonusText(double bonus, const std::string& format);

// The description with every "{0}" replaced by `value`.
std::string WithValue(const std::string& description, const std::string& value);

// The share of levels bought, for a row's level bar: levels bought / levels, and full for a
// record with no levels (always complete).
float LevelFill(std::int32_t currentLevel, std::int32_t levels);

// The target in decimal; earning-rate targets in the display form of big numbers.
std::string AchievementTargetText(const AchievementItem& item);
// The reward in the display form; gold rewards as whole gold in decimal.
std::string AchievementRewardText(const AchievementItem& item);

// The achievements panel's order: uncollected before collected, then unlocked before
// locked, then by number. Numbers are unique, so every pair is decided.
bool AchievementRowBefore(const AchievementItem& a, const AchievementItem& b);

}  // namespace game::itemviewtext
