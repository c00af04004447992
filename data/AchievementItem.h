#pragma once

#include <cstdint>
#include <string>

#include "core/IdleNumber.h"
#include "data/AchievementReward.h"
#include "data/AchievementType.h"

namespace game {

// One achievement of the achievements table. The flags start false when loaded and are
// restored from the saved game.
class AchievementItem {
public:
    // Index of the entry in the file.
    std::int32_t number = 0;
    bool unlocked = false;
    bool collected = false;
    std::string title;
    // Format text; {0} receives the target.
    std::string description;
    // The target the progress measure must reach.
    std::int32_t value = 0;
    AchievementType type = AchievementType::WorkersCount;
    // Amount paid on collection.
    IdleNumber reward = IdleNumber(0);
    AchievementReward rewardType = AchievementReward::Credits;
};

}  // namespace game
