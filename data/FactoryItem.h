#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/IdleNumber.h"

namespace game {

// One factory level: its row index in the factories table is the level it describes.
class FactoryItem {
public:
    // Name of a factory at this level.
    std::string title;
    // Worker capacity of a factory at this level, before research.
    std::int32_t capacity = 0;
    // Entry n is the credits price for factory number n to reach this level.
    std::vector<IdleNumber> costs;

    std::int32_t levels() const { return static_cast<std::int32_t>(costs.size()); }
};

}  // namespace game
