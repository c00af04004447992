#pragma once

#include <cstdint>
#include <functional>

#include "engine/routine/Routine.h"

namespace game {

// The purchase repeat of the research, boost and factory rows while their cost button is
// held: one purchase at once, the next after 0.4 s, then one every 0.1 s, until a purchase
// reports that the next one cannot follow (maxed or unaffordable). Run it as a routine of
// the row, so it also ends when the row is hidden. `purchase` must outlive the routine.
engine::Routine RepeatWhileHeld(std::function<bool()> purchase);

// The share of levels bought, for a row's level bar: levels bought / levels, and full for a
// record with no levels (always complete).
float LevelFill(std::int32_t currentLevel, std::int32_t levels);

}  // namespace game
