#pragma once

#include <cstdint>

namespace game {

// The currency an achievement pays in.
enum class AchievementReward : std::int32_t {
    Credits = 0,
    Gold = 1,
};

}  // namespace game
