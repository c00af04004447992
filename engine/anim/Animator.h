#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/scene/Component.h"

namespace engine {

class AnimatorMoveReceiver;

// Plays an AnimatorController on its object: one state at a time, switched by triggers,
// with root motion and animation events. Animators advance in the frame's motion phase,
// after the navigation agents (AnimationSystem). There is no blending: a transition
// enters its target state at once.
//
// Per frame, in this order: a set trigger that a transition from the current state (or
// from any state) listens to is consumed and the target state entered; the state's time
// advances by dt * speed; the events passed on the way fire; a clip that does not loop
// stops at its end (and enters its `next` state when it has one); then root motion is
// applied (see applyRootMotion).
class Animator : public Component {
public:
    std::shared_ptr<const AnimatorController> controller;
    // Playback speed: 1 plays clips at their own pace, 0 freezes them.
    float speed = 1.0f;
    // Root motion: the current clip's rootMotionSpeed * speed * dt along the object's
    // forward direction. Enabled components on the object that implement
    // AnimatorMoveReceiver get OnAnimatorMove and move the body themselves; when there is
    // none and this is true, the animator moves the transform by the delta.
    bool applyRootMotion = true;

    // A trigger stays set until a transition consumes it or it is reset.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool IsTriggerSet(const std::string& name) const;

    // Jumps to a state at a normalised time (0..1) without firing the events before it.
    // Only layer 0 exists.
    void Play(const std::string& stateName, int layer = 0, float normalizedTime = 0.0f);
    void Play(int stateNameHash, int layer, float normalizedTime);
    // The hash that Play(int, ...) takes for a state name.
    static int StringToHash(const std::string& name);

    // The state being played; empty before the animator first runs or without a controller.
    const std::string& currentStateName() const;
    bool IsInState(const std::string& stateName) const { return currentStateName() == stateName; }
    // Time in the current state in clip lengths; keeps growing for a looping clip, stops at
    // 1 for one that does not loop.
    float normalizedTime() const;
    // Playing changes something beyond its own clock: a clip that does not loop has not
    // reached its end, a clip fires events or moves the body, or a trigger waits for its
    // transition. A frozen animator (speed 0) acts only through its triggers.
    bool IsActing() const;

    // The root motion of the current frame, in world units, and its rate.
    glm::vec3 deltaPosition() const { return _deltaPosition; }
    glm::vec3 velocity() const { return _velocity; }
    // Where root motion puts the body this frame: its position at the motion phase plus
    // deltaPosition().
    glm::vec3 rootPosition() const { return _rootPosition; }

    void OnEnable() override;
    void OnDisable() override;

    // One frame; called by AnimationSystem.
    void Advance(float deltaTime);

private:
    void EnterState(const AnimatorState* state, float normalizedTime, bool fireEventsAtStart);
    bool ApplyTriggeredTransition();
    void FireEvents(float fromTime, float toTime, bool includeStart);
    void Dispatch(const AnimationEvent& event);
    void MoveRoot(float deltaTime, float playedSeconds);

    const AnimatorState* _state = nullptr;
    std::shared_ptr<const AnimatorController> _stateController;  // the controller _state is in
    float _time = 0.0f;                                          // seconds into the current state
    bool _atStart = false;      // events at the start of the state are still to fire
    unsigned _stateSerial = 0;  // changes on every state entry
    std::vector<std::string> _triggers;
    glm::vec3 _deltaPosition{0.0f};
    glm::vec3 _velocity{0.0f};
    glm::vec3 _rootPosition{0.0f};
    // The object's root-motion receivers with their components, found again only when the
    // object's component list changes (the cross-casts were a cost of every walking frame).
    std::vector<std::pair<AnimatorMoveReceiver*, const Component*>> _moveReceivers;
    std::uint64_t _moveReceiversVersion = ~std::uint64_t{0};
    std::vector<AnimatorMoveReceiver*> _calledReceivers;  // this frame's, reused
};

}  // namespace engine
