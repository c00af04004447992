#pragma once

#include <cstdint>

namespace game {

// What a gold boost does. Rows of type Ignore are read but never enter the table.
enum class BoostType : std::int32_t {
    HoldToHire = 0,
    Ignore = 1,
    Valuation = 2,
    RecruitmentRate = 3,
    FactoryAdd = 4,
    FactoryCostsSaving = 5,
    ResearchCostsSaving = 6,
    DroneRewards = 7,
};

}  // namespace game
