/*
 * Configures, queries and ends a tween through the state it shares with the manager. Setters go
 * through Running and so do nothing once the tween has ended, while duration and ease still answer
 * from the kept state.
 */
#include "engine/tween/TweenHandle.h"

namespace engine {

bool TweenHandle::IsActive() const {
    TweenState* state = Running();
    // `bound` tells a tween that never had a target, which runs on, from one whose target is gone.
    return state && !(state->bound && !state->target);
}

void TweenHandle::Kill() {
    TweenState* state = Running();
    if (!state) {
        return;
    }
    // Cleared before the finish hook runs, so a Kill from inside the hook returns at once.
    state->active = false;
    if (state->finish && !(state->bound && !state->target)) {
        auto finish = std::move(state->finish);
        finish();
    }
}

TweenHandle& TweenHandle::setEase(Ease ease) {
    if (TweenState* state = Running()) {
        state->ease = ease;
    }
    return *this;
}

TweenHandle& TweenHandle::setLoops(int loops, LoopType type) {
    if (TweenState* state = Running()) {
        // Any negative count becomes exactly -1, the value HasEndingTweens compares against.
        state->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        state->loopType = type;
    }
    return *this;
}

TweenHandle& TweenHandle::setOnComplete(std::function<void()> onComplete) {
    if (TweenState* state = Running()) {
        state->onComplete = std::move(onComplete);
    }
    return *this;
}

TweenHandle& TweenHandle::setTarget(Ref<Object> target) {
    if (TweenState* state = Running()) {
        // Set even for an empty target, in which case the next Advance drops the tween.
        state->bound = true;
        state->target = target;
    }
    return *this;
}

TweenHandle& TweenHandle::setDecorative() {
    if (TweenState* state = Running()) {
        state->decorative = true;
    }
    return *this;
}

float TweenHandle::duration() const {
    return _state ? _state->duration : 0.0f;
}

Ease TweenHandle::ease() const {
    return _state ? _state->ease : kDefaultEase;
}

}  // namespace engine
