// One frame of the scene, in order. The order is part of the engine's contract:
//   1. Start      every component that has not started, before its first Update
//   2. Input      pointer events to the interface, else to the world receiver;
//                 then the platform services' callbacks that are due (ServiceCallbacks)
//   3. Update     every enabled component on an active object
//   4. Routines   timed routines whose wait has ended resume; delayed calls fire
//   5. Tweens     advance; completions run
//   6. Motion     navigation agents advance, animators apply root motion, particles move
//   7. LateUpdate every enabled component on an active object
//   8. Removal    objects and components destroyed during the frame are removed
// Invariants: Start runs once per component, before its first Update, and after the Start
// of every pending component that runs earlier in execution order. Components added during
// a phase join the lists between phases, never inside a walk. Nothing is deleted before
// phase 8, so every pointer taken during the frame stays valid until then.
// Faults: an exception from a hook (Start, Update, LateUpdate, OnEnable, OnDisable,
// OnDestroy, a routine, a tween, an event listener, a system's or a platform service's
// callbacks) is logged with the object's and component's names and the frame goes on with
// the next hook; every list and walk depth is as if the hook had returned. Only the
// start-up (the Start phase of the scene's first frame) lets a fault out of Tick, with the
// components not yet started left pending.
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/services/ServiceCallbacks.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
// Puts a flag back as it was when the scope ends, also when an exception leaves it.
class FlagScope {
public:
    FlagScope(bool& flag, bool value) : _flag(flag), _saved(std::exchange(flag, value)) {}
    ~FlagScope() { _flag = _saved; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& _flag;
    bool _saved;
};
}  // namespace

void Scene::Tick(float deltaTime) {
    // A step of no finite length would put a NaN or an infinity into every clock, tween and
    // particle system, and an infinite one spins the loops that catch up on whole rounds.
    if (!std::isfinite(deltaTime) || deltaTime < 0.0f) {
        throw std::invalid_argument(
            "Scene::Tick: a frame's step must be a finite number of "
            "seconds, at least 0");
    }
    const FlagScope frame(_containFaults, true);
    Time::BeginFrame(deltaTime);
    StartPendingComponents();
    DispatchInput(Time::deltaTime());
    ServiceCallbacks::Pump(Time::unscaledDeltaTime(),
                           [this](const std::function<void()>& callback) {
                               RunHook(nullptr, "A platform service's callback", callback);
                           });
    MergeNewBehaviours();
    UpdateComponents();
    ResumeRoutines();
    AdvanceTweens(Time::deltaTime());
    StepNavigationAndAnimation(Time::deltaTime());
    LateUpdateComponents();
    RemoveDestroyed();
}

// 1. Start, in execution order then creation order. Components that are disabled or on
// inactive objects stay pending until they are enabled and active.
void Scene::StartPendingComponents() {
    MergeNewBehaviours();
    if (_pendingStart.empty() || !_pendingStartStale) {
        _startedUp = true;
        return;
    }
    _pendingStartStale = false;
    std::vector<Component*> starting;
    std::vector<Component*> waiting;
    for (Component* component : _pendingStart) {
        (component->isActiveAndEnabled() ? starting : waiting).push_back(component);
    }
    _pendingStart = std::move(waiting);  // components created by a Start are appended here
    std::stable_sort(starting.begin(), starting.end(), RunsBefore);
    const FlagScope startUp(_containFaults, _containFaults && _startedUp);
    for (std::size_t i = 0; i < starting.size(); ++i) {
        Component* component = starting[i];
        if (!component->_started && component->isActiveAndEnabled()) {
            component->_started = true;
            try {
                RunHook(component, "Start", [component] { component->Start(); });
            } catch (...) {
                // A start-up fault: what has not started stays pending, the lists whole.
                _pendingStartStale = true;
                for (std::size_t j = i + 1; j < starting.size(); ++j) {
                    if (!starting[j]->_started && !starting[j]->_destroyed) {
                        _pendingStart.push_back(starting[j]);
                    }
                }
                MergeNewBehaviours();
                throw;
            }
        } else if (!component->_started && !component->_destroyed) {
            _pendingStart.push_back(component);  // disabled by an earlier Start
        }
    }
    _startedUp = true;
    MergeNewBehaviours();
}

// 2. Input.
void Scene::DispatchInput(float deltaTime) {
    StepSystem(SystemSlot::Input, "Input step", deltaTime);
    MergeNewBehaviours();
}

// 3. Update. The list is not changed during the walk; new components wait for the merge.
void Scene::UpdateComponents() {
    WalkBehaviours(&Component::_ownsUpdate, [this](Component* component) {
        RunHook(component, "Update", [component] { component->Update(); });
    });
    MergeNewBehaviours();
}

// The Update and LateUpdate walk: every started, enabled component on an active object, in
// execution order, checked again just before its call. Most components of a scene sit on
// hidden objects, so the walk goes over the indices of those that may run (rebuilt after a
// change that can let a listed one run, kept up to date as components come and go);
// once a hook lets another one run, it goes on over the whole list from where it stands,
// exactly as a walk over every component would. Components whose class has neither hook
// (their default ran once) are left out of the indices at the next rebuild.
template <class Call>
void Scene::WalkBehaviours(bool Component::*owns, const Call& call) {
    if (_runningStale) {
        _running.clear();
        for (std::size_t i = 0; i < _behaviours.size(); ++i) {
            const Component* component = _behaviours[i];
            // The component's own flags first: most have neither hook, and their objects
            // need not be looked at.
            if ((component->_ownsUpdate || component->_ownsLateUpdate) &&
                component->isActiveAndEnabled()) {
                _running.push_back(i);
            }
        }
        _runningStale = false;
    }
    const std::size_t count = _behaviours.size();
    std::size_t next = 0;
    for (std::size_t r = 0; r < _running.size() && !_runningStale; ++r) {
        const std::size_t i = _running[r];
        next = i + 1;
        Component* component = _behaviours[i];
        if (component->*owns && component->_started && component->isActiveAndEnabled()) {
            call(component);
        }
    }
    if (!_runningStale) {
        return;
    }
    for (std::size_t i = next; i < count; ++i) {
        Component* component = _behaviours[i];
        if (component->*owns && component->_started && component->isActiveAndEnabled()) {
            call(component);
        }
    }
}

// 4. Timed routines and delayed calls.
void Scene::ResumeRoutines() {
    _routines.ResumeDue(Time::time(), Time::frameCount());
    MergeNewBehaviours();
}

// 5. Tweens.
void Scene::AdvanceTweens(float deltaTime) {
    _tweens->Advance(deltaTime);
    MergeNewBehaviours();
}

// 6. Navigation agents, then animators with their root motion, then particles (which are
// emitted where their objects stand after the moves).
void Scene::StepNavigationAndAnimation(float deltaTime) {
    StepSystem(SystemSlot::Navigation, "Navigation step", deltaTime);
    StepSystem(SystemSlot::Animation, "Animation step", deltaTime);
    StepSystem(SystemSlot::Particles, "Particles step", deltaTime);
    MergeNewBehaviours();
}

// A system's own faults are its callbacks' faults: logged, and the frame goes on.
void Scene::StepSystem(SystemSlot slot, std::string_view phase, float deltaTime) {
    if (auto& system = _systems[static_cast<std::size_t>(slot)]) {
        RunHook(nullptr, phase, [&] { system->Step(deltaTime); });
    }
}

// 7. LateUpdate.
void Scene::LateUpdateComponents() {
    WalkBehaviours(&Component::_ownsLateUpdate, [this](Component* component) {
        RunHook(component, "LateUpdate", [component] { component->LateUpdate(); });
    });
    MergeNewBehaviours();
}

// 8. Removal. Hooks run here may destroy more; the loop runs until nothing is left.
void Scene::RemoveDestroyed() {
    while (!_destroyedObjects.empty() || !_destroyedComponents.empty()) {
        // Refs, not pointers: an object or component listed here may already have gone
        // with an object removed before it, and a hook may have created another at the
        // same address since.
        const std::vector<Ref<GameObject>> objects = std::move(_destroyedObjects);
        const std::vector<Ref<Component>> components = std::move(_destroyedComponents);
        _destroyedObjects.clear();
        _destroyedComponents.clear();
        for (const Ref<Component>& listed : components) {
            Component* component = listed.get();
            if (!component) {
                continue;
            }
            GameObject& owner = component->gameObject();
            if (owner._destroyed) {
                continue;  // goes with its object below
            }
            TearDown(*component);
            RemoveComponent(*component);
            auto& list = owner._components;
            list.erase(std::remove_if(list.begin(), list.end(),
                                      [&](const auto& c) { return c.get() == component; }),
                       list.end());
            ++owner._componentsVersion;
        }
        for (const Ref<GameObject>& listed : objects) {
            // A child destroyed together with its parent was already removed with it.
            if (GameObject* object = listed.get()) {
                RemoveObject(*object);
            }
        }
    }
}

}  // namespace engine
