#include "ui/UpgradeRepeat.h"

namespace game {

namespace {

// Single-precision constants: the first repeat waits longer so that a tap buys one level.
constexpr float kFirstRepeatDelay = 0.4f;
constexpr float kRepeatInterval = 0.1f;

}  // namespace

engine::Routine RepeatWhileHeld(std::function<bool()> purchase) {
    if (!purchase()) {
        co_return;
    }
    co_await engine::Wait(kFirstRepeatDelay);
    for (;;) {
        if (!purchase()) {
            co_return;
        }
        co_await engine::Wait(kRepeatInterval);
    }
}

float LevelFill(std::int32_t currentLevel, std::int32_t levels) {
    if (levels <= 0) {
        return 1.0f;
    }
    return static_cast<float>(currentLevel) / static_cast<float>(levels);
}

}  // namespace game
