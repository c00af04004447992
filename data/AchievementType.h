#pragma once

#include <cstdint>

namespace game {

// The progress measure an achievement is judged by.
enum class AchievementType : std::int32_t {
    WorkersCount = 0,
    WorkersCap = 1,
    ResearchedCount = 2,
    EarnRate = 3,
    MunitionLevel = 4,
    DronesKilled = 5,
};

}  // namespace game
