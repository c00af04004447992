#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/IdleNumber.h"
#include "data/ResearchEffect.h"
#include "data/ResearchEffectType.h"

namespace game {

// One research project of the research table: bought level by level with credits. The
// table owns it; panels and rules share it by reference and change its level in place.
class ResearchItem {
public:
    // Levels bought; 0 when loaded.
    std::int32_t currentLevel = 0;
    // Index of the tier the project belongs to.
    std::int32_t tier = 0;
    std::string title;
    // Format text; {0} receives the per-level value.
    std::string description;
    ResearchEffect effect = ResearchEffect::Recruitment;
    ResearchEffectType type = ResearchEffectType::Rate;
    // Bonus added per level.
    double value = 0.0;
    // Credits price of each level, first level first.
    std::vector<IdleNumber> costs;

    std::int32_t levels() const { return static_cast<std::int32_t>(costs.size()); }
    // Price of the next level, divided by the research cost savings of the central game
    // state (the listed price when there is none). Only while the project is not complete:
    // asking a complete project throws std::out_of_range.
    IdleNumber currentCost() const;
    double currentBonus() const { return value * currentLevel; }
    bool IsComplete() const { return currentLevel >= levels(); }

    // Moves the level by one; false, changing nothing, at the last level. Buys nothing.
    bool IncrementLevel();
    // Accepts 0 ... levels (levels completes the project); false, changing nothing,
    // otherwise.
    bool SetLevel(std::int32_t newLevel);
    // Tells the central game state when the project is complete, which recomputes its
    // tier. Lowering a level never clears a tier's completion.
    void PerformTierCompleteChecks();
};

}  // namespace game
