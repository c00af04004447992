#pragma once

#include <functional>

#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Ease.h"

namespace engine {

// How a looping tween starts its next round: from the start again, or back the way it
// came (so two yoyo rounds end where the first began).
enum class LoopType { Restart, Yoyo };

// The shared record of one tween, held by the manager and by every handle to it. Only
// TweenManager and TweenHandle touch it.
struct TweenState {
    float duration = 0.0f;  // seconds of scaled time per round
    float elapsed = 0.0f;   // within the current round
    int loops = 1;          // rounds to play; -1 plays forever
    int completedLoops = 0;
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    bool active = true;  // false once completed, killed, or its target is gone
    bool bound = false;  // dies with `target`
    // Only changes how something looks: nothing waits on its end and no control moves
    // with it, so a frame of any length may end it.
    bool decorative = false;
    Ref<Object> target;
    // Applies the eased share of the change (0 = start value, 1 = end value; beyond for
    // curves that overshoot).
    std::function<void(float)> apply;
    // Runs when the tween ends by completing or by Kill, before the completion; not when
    // its target is gone. The spiral uses it to take off its offset.
    std::function<void()> finish;
    std::function<void()> onComplete;
};

}  // namespace engine
