#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/BoostType.h"

namespace game {

// One boost of the boosts table: bought level by level with gold and kept across munition
// upgrades. The table owns it; panels and rules share it by reference.
class BoostItem {
public:
    // Levels bought; 0 when loaded.
    std::int32_t currentLevel = 0;
    std::string title;
    // Format text; {0} receives the per-level value.
    std::string description;
    BoostType type = BoostType::HoldToHire;
    // Bonus added per level.
    double value = 0.0;
    // Gold price of each level, first level first.
    std::vector<std::int32_t> costs;

    std::int32_t levels() const { return static_cast<std::int32_t>(costs.size()); }
    // Gold price of the next level, no saving applied. Only while levels remain: asking a
    // fully bought boost throws std::out_of_range.
    std::int32_t currentCost() const;
    double currentBonus() const { return value * currentLevel; }

    // Moves the level by one; false, changing nothing, at the last level. Buys nothing.
    bool IncrementLevel();
    // Accepts 0 ... levels; false, changing nothing, otherwise.
    bool SetLevel(std::int32_t newLevel);
};

}  // namespace game
