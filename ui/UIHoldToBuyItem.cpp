/*
 * Keeps the routine's handle from press to release, so that the release can stop the repeats.
 */
#include "ui/UIHoldToBuyItem.h"

namespace game {

void UIHoldToBuyItem::BuyPressed() {
    upgradingRoutine = StartRoutine(PerformUpgradingWhileButtonDown());
}

void UIHoldToBuyItem::BuyReleased() {
    if (upgradingRoutine) {
        StopRoutine(upgradingRoutine);
    }
    upgradingRoutine = {};
}

engine::Routine UIHoldToBuyItem::PerformUpgradingWhileButtonDown() {
    // False also follows a purchase that left the next level out of reach.
    if (!DoUpgrade()) {
        co_return;
    }
    co_await engine::Wait(FirstRepeatDelay);
    while (DoUpgrade()) {
        co_await engine::Wait(RepeatDelay);
    }
}

}  // namespace game
