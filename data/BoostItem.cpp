/*
 * Keeps a boost's level between 0 and the number of its prices, the level doubling as the index of
 * the next price.
 */
#include "data/BoostItem.h"

#include <stdexcept>

namespace game {

std::int32_t BoostItem::currentCost() const {
    if (currentLevel < 0 || currentLevel >= levels()) {
        throw std::out_of_range("Boost \"" + title + "\" has no next level (level " +
                                std::to_string(currentLevel) + " of " + std::to_string(levels()) +
                                ")");
    }
    return costs[static_cast<std::size_t>(currentLevel)];
}

bool BoostItem::IncrementLevel() {
    if (currentLevel >= levels()) {
        return false;
    }
    ++currentLevel;
    return true;
}

bool BoostItem::SetLevel(std::int32_t newLevel) {
    // With three prices, level 3 is accepted as fully bought and 4 is refused.
    if (newLevel < 0 || newLevel >= levels() + 1) {
        return false;
    }
    currentLevel = newLevel;
    return true;
}

}  // namespace game
