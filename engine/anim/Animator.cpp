/*
 * Runs one state of a controller at a time and turns elapsed time into events and root motion.
 * Advance is the frame entry point: it settles the state, lets a trigger switch it, moves the
 * clock, fires the events passed, moves the body, then follows a finished clip to its next state.
 * State changes go through EnterState, which bumps _stateSerial; code that calls out to handlers
 * compares that serial afterwards to learn whether the state was switched beneath it. Play and the
 * trigger methods may be called between frames or from a handler.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/AnimatorMoveReceiver.h"
#include "engine/debug/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {
// currentStateName returns a reference, so the no-state answer needs a string that outlives the
// call.
const std::string kNoState;

// Components of the object that implement Interface and are enabled.
template <class Interface>
std::vector<Interface*> EnabledReceivers(const GameObject& object) {
    std::vector<Interface*> receivers;
    for (Interface* receiver : object.GetComponents<Interface>()) {
        if (auto* component = dynamic_cast<Component*>(receiver);
            component && component->isActiveAndEnabled()) {
            receivers.push_back(receiver);
        }
    }
    return receivers;
}
}  // namespace

int Animator::StringToHash(const std::string& name) {
    std::uint32_t hash = 2166136261u;  // FNV-1a
    // Reading bytes as unsigned char gives names with bytes above 127 the same hash whether or not
    // plain char is signed.
    for (unsigned char c : name) {
        hash = (hash ^ c) * 16777619u;
    }
    return static_cast<int>(hash);
}

void Animator::OnEnable() {
    scene().GetOrCreateSystem<AnimationSystem>(SystemSlot::Animation).Register(*this);
}

void Animator::OnDisable() {
    // Looks the system up without creating it, so disabling an animator in a scene that has none
    // does nothing.
    if (auto* system = dynamic_cast<AnimationSystem*>(scene().GetSystem(SystemSlot::Animation))) {
        system->Unregister(*this);
    }
}

void Animator::SetTrigger(const std::string& name) {
    // The name counts as known if some transition uses it, even one that cannot leave the current
    // state. Without a controller there is nothing to check against, so the name is stored and
    // waits.
    if (controller && !controller->HasTrigger(name)) {
        Log::Warning("Animator on '" + gameObject().name() + "' has no trigger '" + name + "'");
        return;
    }
    if (!IsTriggerSet(name)) {
        _triggers.push_back(name);
    }
}

void Animator::ResetTrigger(const std::string& name) {
    _triggers.erase(std::remove(_triggers.begin(), _triggers.end(), name), _triggers.end());
}

bool Animator::IsTriggerSet(const std::string& name) const {
    return std::find(_triggers.begin(), _triggers.end(), name) != _triggers.end();
}

void Animator::Play(const std::string& stateName, int layer, float normalizedTime) {
    Play(StringToHash(stateName), layer, normalizedTime);
}

void Animator::Play(int stateNameHash, int layer, float normalizedTime) {
    if (layer != 0) {
        Log::Warning("Animator on '" + gameObject().name() + "' has only layer 0");
        return;
    }
    const AnimatorState* found = nullptr;
    if (controller) {
        for (const auto& state : controller->states) {
            // Hashes are computed from the names on each call, and the first match in list order
            // wins. An unknown hash leaves the current state playing.
            if (StringToHash(state.name) == stateNameHash) {
                found = &state;
                break;
            }
        }
    }
    if (!found) {
        Log::Warning("Animator on '" + gameObject().name() + "' has no state with hash " +
                     std::to_string(stateNameHash));
        return;
    }
    // Passing false also skips an event placed exactly at the starting point. Because EnterState
    // records the controller too, a Play before the first Advance is kept and not replaced by the
    // default state.
    EnterState(found, normalizedTime, false);
}

const std::string& Animator::currentStateName() const {
    return _state ? _state->name : kNoState;
}

float Animator::normalizedTime() const {
    if (!_state) {
        return 0.0f;
    }
    // A clip without length counts as finished, which also avoids dividing by zero.
    return _state->length > 0.0f ? _time / _state->length : 1.0f;
}

bool Animator::IsActing() const {
    if (!_state || !isActiveAndEnabled()) {
        return false;
    }
    // Mirrors the test in ApplyTriggeredTransition, including that the target exists, so a trigger
    // that leads nowhere does not count. It comes before the speed test because triggers still
    // switch a frozen animator.
    if (controller && !_triggers.empty()) {
        for (const auto& transition : controller->transitions) {
            if ((transition.from.empty() || transition.from == _state->name) &&
                IsTriggerSet(transition.trigger) && controller->FindState(transition.to)) {
                return true;
            }
        }
    }
    if (speed == 0.0f) {
        return false;
    }
    if (!_state->loop) {
        // A finished clip that names a next state still counts as acting, since Advance has yet to
        // move on from it.
        return _time < _state->length || !_state->next.empty();
    }
    return !_state->events.empty() || _state->rootMotionSpeed != 0.0f;
}

void Animator::EnterState(const AnimatorState* state, float normalizedTime,
                          bool fireEventsAtStart) {
    _state = state;
    // _state points into the controller's vector. Holding a share of that controller keeps the
    // pointer valid after the public controller field is replaced, until Advance notices the
    // difference.
    _stateController = controller;
    _time = state ? std::max(0.0f, normalizedTime) * state->length : 0.0f;
    // A looping clip may start beyond its first pass, but one that does not loop is held at its
    // end: normalizedTime 1.5 on a 2 second clip gives 2 seconds, not 3.
    if (state && !state->loop) {
        _time = std::min(_time, state->length);
    }
    _atStart = fireEventsAtStart;
    ++_stateSerial;
}

// Takes at most one transition per call, the first match in the controller's order, so that order
// is the priority when several triggers are set. The other triggers stay set for later frames.
// _state must not be null, which Advance ensures before calling.
bool Animator::ApplyTriggeredTransition() {
    if (_triggers.empty() || !controller) {
        return false;
    }
    for (const auto& transition : controller->transitions) {
        if ((!transition.from.empty() && transition.from != _state->name) ||
            !IsTriggerSet(transition.trigger)) {
            continue;
        }
        const AnimatorState* target = controller->FindState(transition.to);
        if (!target) {
            Log::Warning("Animator transition to unknown state '" + transition.to + "'");
            // The trigger is not consumed here, so a later transition on the same trigger can
            // still take it.
            continue;
        }
        ResetTrigger(transition.trigger);
        EnterState(target, 0.0f, true);
        return true;
    }
    return false;
}

void Animator::Advance(float deltaTime) {
    // Cleared first so that the early returns below report no motion instead of the previous
    // frame's.
    _deltaPosition = glm::vec3(0.0f);
    _velocity = glm::vec3(0.0f);
    if (!controller || controller->states.empty()) {
        _state = nullptr;
        return;
    }
    // Comparing controllers catches a swap made since the state was entered; the new controller
    // then starts in its own default state, or in its first state if the default is not found.
    if (!_state || _stateController != controller) {
        const AnimatorState* initial = controller->FindState(controller->defaultState);
        EnterState(initial ? initial : &controller->states.front(), 0.0f, true);
    }
    ApplyTriggeredTransition();

    const AnimatorState& state = *_state;
    const unsigned serial = _stateSerial;
    const float before = _time;
    // A negative speed holds the clock still; clips do not play backwards.
    float after = before + std::max(0.0f, deltaTime * speed);
    const bool ends = !state.loop && after >= state.length;
    if (!state.loop) {
        after = std::min(after, state.length);
    }
    // The clock and the start flag are updated before events fire, so a handler that asks for
    // normalizedTime sees the new time, and a Play from a handler is not overwritten afterwards.
    _time = after;
    const bool includeStart = _atStart;
    _atStart = false;
    // With speed 0 no time passes, yet events at the very start of a newly entered state still
    // fire once.
    if (after > before || includeStart) {
        FireEvents(before, after, includeStart);
        if (!isActiveAndEnabled()) {
            return;
        }
    }
    // The clamped time is used, so a clip that ends mid-frame moves the body only for the part
    // that played.
    MoveRoot(deltaTime, after - before);
    // The serial test lets a state chosen by an event handler win over the clip's own next state.
    // Time left over is dropped: a 1 second clip at 0.9 advanced by 0.25 stops at 1.0, and the
    // next state starts at 0, not 0.15.
    if (ends && serial == _stateSerial && !state.next.empty()) {
        if (const AnimatorState* next = controller->FindState(state.next)) {
            EnterState(next, 0.0f, true);
        } else {
            Log::Warning("Animator state '" + state.name + "' ends in unknown state '" +
                         state.next + "'");
        }
    }
}

// Fires the events in (from, to] seconds of the current state, or [from, to] when the state
// has just been entered. A looping clip fires its events once per pass. An event handler
// that changes the state ends the walk.
void Animator::FireEvents(float fromTime, float toTime, bool includeStart) {
    const AnimatorState* state = _state;
    if (state->events.empty()) {
        return;
    }
    const unsigned serial = _stateSerial;
    const float length = state->length > 0.0f ? state->length : 1.0f;
    // Times become clip lengths. A clip without length that does not loop gets the whole span 0 to
    // 1, so its events all fire on entry.
    const float from = state->length > 0.0f ? fromTime / length : 0.0f;
    const float to = state->length > 0.0f ? toTime / length : 1.0f;
    const int firstPass = state->loop ? static_cast<int>(std::floor(from)) : 0;
    const int lastPass = state->loop ? static_cast<int>(std::floor(to)) : 0;
    // Each pass shifts the events by one clip length. For a 2 second loop going from 1.9 to 2.3
    // seconds, the span is 0.95 to 1.15 over passes 0 and 1, so an event at 0.1 fires as 1.1 in
    // pass 1.
    for (int pass = firstPass; pass <= lastPass; ++pass) {
        for (const auto& event : state->events) {
            const float at = static_cast<float>(pass) + event.normalizedTime;
            if ((at > from || (includeStart && at == from)) && at <= to) {
                Dispatch(event);
                // The handler may have switched the state or disabled the animator, and the rest
                // of the old clip's events must then not fire.
                if (serial != _stateSerial || !isActiveAndEnabled()) {
                    return;
                }
            }
        }
    }
}

void Animator::Dispatch(const AnimationEvent& event) {
    bool handled = false;
    for (AnimationEventReceiver* receiver :
         EnabledReceivers<AnimationEventReceiver>(gameObject())) {
        // The call stands left of the ||, so each receiver hears the event even after an earlier
        // one handled it.
        handled = receiver->OnAnimationEvent(event) || handled;
    }
    if (!handled) {
        Log::Warning("Animation event '" + event.functionName + "' of state '" + _state->name +
                     "' on '" + gameObject().name() + "' has no receiver");
    }
}

void Animator::MoveRoot(float deltaTime, float playedSeconds) {
    if (!_state) {
        return;
    }
    Transform& body = transform();
    _deltaPosition = body.forward() * (_state->rootMotionSpeed * playedSeconds);
    // The rate is per second of frame time, so playback speed shows in it: root speed 2 at
    // playback speed 1.5 over 0.1 seconds moves 0.3 units, a velocity of 3.
    _velocity = deltaTime > 0.0f ? _deltaPosition / deltaTime : glm::vec3(0.0f);
    _rootPosition = body.position() + _deltaPosition;
    const GameObject& object = gameObject();
    // The cached raw pointers are used only while the component version matches. The version field
    // starts at the largest value, so the first call normally fills the list.
    if (_moveReceiversVersion != object.componentsVersion()) {
        _moveReceivers.clear();
        for (AnimatorMoveReceiver* receiver : object.GetComponents<AnimatorMoveReceiver>()) {
            if (const auto* component = dynamic_cast<const Component*>(receiver)) {
                _moveReceivers.emplace_back(receiver, component);
            }
        }
        _moveReceiversVersion = object.componentsVersion();
    }
    // Collected before any is called, as a receiver may switch another one off. The list is
    // kept between frames, so a walking worker's frame allocates nothing.
    _calledReceivers.clear();
    for (const auto& [receiver, component] : _moveReceivers) {
        if (component->isActiveAndEnabled()) {
            _calledReceivers.push_back(receiver);
        }
    }
    // Receivers are called even when the delta is zero, and having one enabled keeps the animator
    // from moving the transform itself, whatever applyRootMotion says.
    if (!_calledReceivers.empty()) {
        for (AnimatorMoveReceiver* receiver : _calledReceivers) {
            receiver->OnAnimatorMove();
        }
    } else if (applyRootMotion && _deltaPosition != glm::vec3(0.0f)) {
        body.setPosition(_rootPosition);
    }
}

}  // namespace engine
