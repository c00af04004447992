#pragma once

#include <functional>

#include "engine/routine/Routine.h"
#include "engine/scene/Object.h"

namespace engine {

class GameObject;
class Scene;
class Transform;

// Base of every behaviour attached to a game object. It is only the lifecycle hooks, each
// an empty default; a component overrides what it uses. The scene calls them:
//   Awake, OnEnable   when the object is created active (or first activated), before the
//                     creating call returns
//   Start             once, before the component's first Update
//   Update, LateUpdate every frame while the component is enabled and its object active
//   OnDisable         when it is disabled, its object deactivated, or before OnDestroy
//   OnDestroy         when it is removed at the end of the frame of its Destroy
//   OnApplicationPause(bool), OnApplicationQuit   notifications from the front end
// Timed routines belong to their component: deactivating the object or destroying the
// component ends them; disabling the component alone does not.
class Component : public Object {
public:
    ~Component() override;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The defaults do nothing and note that the class has no hook of its own, so the frame
    // stops visiting it for that phase. An override must not call them.
    virtual void Update() { _ownsUpdate = false; }
    virtual void LateUpdate() { _ownsLateUpdate = false; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    GameObject& gameObject() const { return *_gameObject; }
    Transform& transform() const;
    Scene& scene() const;

    bool enabled() const { return _enabled; }
    void setEnabled(bool enabled);
    // Enabled, on an active object, and awake. Inline (in GameObject.h, where the object is
    // complete): the frame asks it of every running component before each of its hooks.
    inline bool isActiveAndEnabled() const;

    // Starts a routine owned by this component; it runs up to its first suspension now.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineHandle handle) const;
    // Calls `action` once, `seconds` of scaled time from now (a one-shot routine).
    RoutineHandle Invoke(std::function<void()> action, double seconds);

private:
    friend class GameObject;
    friend class Scene;

    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enabledCalled = false;  // OnEnable ran and OnDisable has not yet
    bool _destroyed = false;      // marked for removal
    bool _listed = false;         // merged into the scene's behaviour list
    bool _ownsUpdate = true;      // until the default Update runs
    bool _ownsLateUpdate = true;
    int _executionOrder = 0;
    std::uint64_t _sequence = 0;  // creation order within the scene
};

}  // namespace engine
