/*
 * Prices a project's next level and changes its level. Both level-changing methods store the new
 * level first and then report a completed project to the central manager, since the completion
 * test reads the stored level.
 */
#include "data/ResearchItem.h"

#include <stdexcept>

#include "core/IdleManager.h"

namespace game {

IdleNumber ResearchItem::currentCost() const {
    // The level doubles as the index of the next price: with three costs, level 2 reads costs[2]
    // and level 3 throws.
    if (currentLevel < 0 || IsComplete()) {
        throw std::out_of_range("Research \"" + title + "\" has no next level (level " +
                                std::to_string(currentLevel) + " of " + std::to_string(levels()) +
                                ")");
    }
    const IdleManager* manager = IdleManager::instance();
    // Used as a divisor, so 1.25 turns a price of 100 into 80.
    const double savings = manager != nullptr ? manager->researchCostSavings : 1.0;
    return costs[static_cast<std::size_t>(currentLevel)] / savings;
}

bool ResearchItem::IncrementLevel() {
    if (currentLevel >= levels()) {
        return false;
    }
    ++currentLevel;
    PerformTierCompleteChecks();
    return true;
}

bool ResearchItem::SetLevel(std::int32_t newLevel) {
    // Negative levels come from no caller; refusing them keeps currentCost in bounds.
    if (newLevel < 0 || newLevel >= levels() + 1) {
        return false;
    }
    currentLevel = newLevel;
    PerformTierCompleteChecks();
    return true;
}

// Setting an already complete project to its top level again reports it again.
void ResearchItem::PerformTierCompleteChecks() {
    if (!IsComplete()) {
        return;
    }
    if (IdleManager* manager = IdleManager::instance()) {
        manager->ResearchItemCompleted(*this);
    }
}

}  // namespace game
