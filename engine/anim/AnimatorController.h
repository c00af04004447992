#pragma once

#include <string>
#include <vector>

namespace engine {

// A call that a clip makes at a point of its timeline: the receivers on the animator's
// object are asked to handle `functionName`, with an optional string argument.
struct AnimationEvent {
    float normalizedTime = 1.0f;  // 0 = start of the clip, 1 = its end
    std::string functionName;
    std::string stringParameter;
};

// One state of an animator: a clip of `length` seconds (at playback speed 1).
struct AnimatorState {
    std::string name;
    float length = 1.0f;
    bool loop = true;
    // Forward speed of the clip's root motion in units per second at playback speed 1,
    // along the object's forward direction (a walking clip moves, an idle one does not).
    float rootMotionSpeed = 0.0f;
    std::vector<AnimationEvent> events;
    // For a clip that does not loop: the state entered when it ends. Empty holds the last
    // frame.
    std::string next;
};

// Leaves state `from` for state `to` when `trigger` is set; an empty `from` means any state.
struct AnimatorTransition {
    std::string from;
    std::string trigger;
    std::string to;
};

// The description an animator plays: its states and trigger transitions. One controller is
// shared by every animator that plays it (the worker template's animators share one).
struct AnimatorController {
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    // The state entered when the animator is enabled; empty means the first state.
    std::string defaultState;

    const AnimatorState* FindState(const std::string& name) const {
        for (const auto& state : states) {
            if (state.name == name) {
                return &state;
            }
        }
        return nullptr;
    }
    bool HasTrigger(const std::string& trigger) const {
        for (const auto& transition : transitions) {
            if (transition.trigger == trigger) {
                return true;
            }
        }
        return false;
    }
};

}  // namespace engine
