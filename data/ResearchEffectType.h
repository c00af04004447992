#pragma once

#include <cstdint>

namespace game {

// How a research project acts on what it targets.
enum class ResearchEffectType : std::int32_t {
    Rate = 0,
    Value = 1,
    Capacity = 2,
    TempValue = 3,
    Add = 4,
    Slot = 5,
};

}  // namespace game
