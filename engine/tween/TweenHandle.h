#pragma once

#include <functional>
#include <memory>

#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/tween/TweenState.h"

namespace engine {

// What a caller keeps of a running tween: to configure it right after starting it, to ask
// whether it still runs, and to kill it. Copies name the same tween. An empty handle, or a
// handle to a tween that has ended, answers IsActive() false and ignores every call.
// Replacing a running tween means killing it first: it then ends without its completion.
//
// The setters return the handle so a tween reads as one statement:
//   tweens.Scale(transform(), glm::vec3(1.0f), 0.3f).setEase(Ease::OutBack);
class TweenHandle {
public:
    TweenHandle() = default;

    // Running: not yet completed, killed, or left without its target.
    bool IsActive() const;
    // Stops the tween where it is; its completion does not run.
    void Kill();

    TweenHandle& setEase(Ease ease);
    // Plays `loops` rounds (-1: forever, then it never completes; 0 counts as 1). With Yoyo
    // every other round plays backwards.
    TweenHandle& setLoops(int loops, LoopType type = LoopType::Restart);
    // Runs once when the last round ends; not on Kill, not when the target is gone.
    TweenHandle& setOnComplete(std::function<void()> onComplete);
    // Binds the tween to an object: once that object is destroyed the tween dies with it,
    // silently and before touching the property again.
    TweenHandle& setTarget(Ref<Object> target);
    // Marks a tween that only changes how something looks (a badge's hop, a reward text
    // fading): no game logic waits on its end and nothing that takes touches moves with
    // it. Fast-forwarding over idle time does not wait for such tweens; one long frame
    // plays them to their end. Tweens started by its completion are marked where they
    // are made.
    TweenHandle& setDecorative();

    float duration() const;
    Ease ease() const;

private:
    friend class TweenManager;
    explicit TweenHandle(std::shared_ptr<TweenState> state) : _state(std::move(state)) {}
    TweenState* Running() const { return _state && _state->active ? _state.get() : nullptr; }

    std::shared_ptr<TweenState> _state;
};

}  // namespace engine
