#pragma once

#include <cstdint>

namespace game {

// What a research project acts on.
enum class ResearchEffect : std::int32_t {
    Recruitment = 0,
    Factory = 1,
    Exporter = 2,
    Worker = 3,
    Ignore = 4,
};

}  // namespace game
