#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/HookFault.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneSystem.h"
#include "engine/tween/TweenManager.h"

namespace engine {

// Owns every game object of one loaded scene and runs its frames (Tick; the frame order is
// written out in SceneFrame.cpp). Constructing a scene resets the scene clock. One scene
// runs at a time; Scene::active() is the most recently constructed one still alive.
class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    static Scene* active();

    // Creates an empty active object (with a transform of the given type) under `parent`,
    // or at the root.
    template <class TransformType = Transform>
    GameObject& CreateGameObject(std::string name, Transform* parent = nullptr) {
        return CreateWithTransform(std::move(name), parent, std::make_unique<TransformType>(),
                                   typeid(TransformType));
    }

    // Builds a prefab at a world position and rotation, optionally under a parent (keeping
    // that world pose). The hierarchy wakes (Awake, OnEnable) before this returns.
    template <class T>
    T* Instantiate(const Prefab<T>& prefab, glm::vec3 position = glm::vec3(0.0f),
                   glm::quat rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
                   Transform* parent = nullptr) {
        ConstructionScope scope(*this);
        T* root = prefab.Build(*this);
        if (root) {
            Transform& transform = root->transform();
            transform.setPosition(position);
            transform.setRotation(rotation);
            if (parent) {
                transform.SetParent(parent, true);
            }
        }
        return root;
    }

    // Marks an object (and its hierarchy) for removal at the end of the frame. Its
    // components get OnDisable and OnDestroy then; Refs to them read empty afterwards.
    void Destroy(GameObject* object);
    void Destroy(Component* component);

    // Components of the type on active objects, in creation order.
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> found;
        for (const auto& object : _objects) {
            if (object->activeInHierarchy() && !object->isDestroyed()) {
                for (T* match : object->GetComponents<T>()) {
                    found.push_back(match);
                }
            }
        }
        return found;
    }
    template <class T>
    T* FindObjectOfType() const {
        for (const auto& object : _objects) {
            if (object->activeInHierarchy() && !object->isDestroyed()) {
                if (T* match = object->GetComponent<T>()) {
                    return match;
                }
            }
        }
        return nullptr;
    }
    // The first active object with this name, or nullptr.
    GameObject* Find(std::string_view name) const;
    // Changes whenever an object or component is added, destroyed or removed, or an object
    // becomes active or inactive: what FindObjectsOfType found at one version holds until
    // it changes, so a caller that looks every frame can look again only then.
    std::uint64_t structureVersion() const { return _structureVersion; }

    // The object survives a scene change (it must be a root object).
    void MarkToSurviveSceneChange(GameObject& object);
    // Moves every surviving root object, with its hierarchy, into `next`; the rest stays
    // here and dies with this scene. Their navigation agents, animators and the tweens
    // bound to them go along into `next`'s systems; their timed routines end (a routine's
    // wait is on this scene's clock).
    void MoveSurvivorsTo(Scene& next);

    // One frame of dt unscaled seconds.
    void Tick(float deltaTime);

    // Front-end notifications, delivered between frames to every awake component.
    void NotifyApplicationPause(bool paused);
    void NotifyApplicationQuit();

    // Runs one hook of a component (or of an engine part bound to `source`). During a frame
    // an exception from it is logged with the source's names (ReportHookFault) and the
    // caller goes on with the next hook. Outside a frame (building the scene, front-end
    // notifications) and in the scene's start-up (the Start phase of its first frame) the
    // exception reaches the caller: a scene whose content cannot start is not played.
    template <class F>
    void RunHook(const Object* source, std::string_view hook, F&& call) {
        if (!_containFaults) {
            call();
            return;
        }
        try {
            call();
        } catch (...) {
            ReportHookFault(hook, source, std::current_exception());
        }
    }
    // Whether anything ever draws this scene. A run that never draws (the simulator) says so
    // before the first frame; a component that only changes how things look (a spinner, a
    // tumbling asteroid, the walk bob, a blinking light: nothing the game reads, no random
    // draws after its Start) calls SkipIfNeverDrawn from its Start and is switched off there,
    // so the frame no longer visits it.
    enum class Drawing { Drawn, NeverDrawn };
    void setDrawing(Drawing drawing) { _drawing = drawing; }
    bool drawn() const { return _drawing == Drawing::Drawn; }
    void SkipIfNeverDrawn(Component& decorative) {
        if (!drawn()) {
            decorative.setEnabled(false);
        }
    }

    // Fast-forward, for drivers that jump the clock over idle time. While nothing moves (no
    // routine waits on the next frame, no tween runs that will end, no system is in motion), frames
    // change nothing until the next routine deadline, so one frame that ends there does
    // what stepping every frame up to it would (SceneMotion.cpp).
    bool IsAnythingMoving() const;
    // Scene time of the next timed routine or delayed call; none when nothing waits on time.
    std::optional<double> NextRoutineDeadline() const { return _routines.NextDeadline(); }

    RoutineScheduler& routines() { return _routines; }
    TweenManager& tweens() { return *_tweens; }

    // The system in a frame slot, created on first use.
    template <class S>
    S& GetOrCreateSystem(SystemSlot slot) {
        auto& system = _systems[static_cast<std::size_t>(slot)];
        if (!system) {
            system = std::make_unique<S>(*this);
        }
        return static_cast<S&>(*system);
    }
    SceneSystem* GetSystem(SystemSlot slot) const {
        return _systems[static_cast<std::size_t>(slot)].get();
    }
    void SetSystem(SystemSlot slot, std::unique_ptr<SceneSystem> system) {
        _systems[static_cast<std::size_t>(slot)] = std::move(system);
    }

    std::size_t objectCount() const { return _objects.size(); }
    const std::vector<Transform*>& rootTransforms() const { return _rootTransforms; }

    // While a construction scope is open, new and activated objects do not wake; they all
    // wake, in creation order, when the outermost scope closes. Scene builders and
    // Instantiate use it so that a hierarchy wakes only once it is complete.
    class ConstructionScope {
    public:
        explicit ConstructionScope(Scene& scene) : _scene(scene) { ++_scene._constructionDepth; }
        ~ConstructionScope();
        ConstructionScope(const ConstructionScope&) = delete;
        ConstructionScope& operator=(const ConstructionScope&) = delete;

    private:
        Scene& _scene;
    };

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    GameObject& CreateWithTransform(std::string name, Transform* parent,
                                    std::unique_ptr<Transform> transform,
                                    const std::type_info& type);
    void Register(Component& component, const std::type_info& type);
    void RefreshActivation(GameObject& object);
    void RefreshActivationRecursive(GameObject& object, bool parentActive);
    void WakeIfReady(Component& component);
    void SetComponentEnabled(Component& component, bool enabled);
    void MarkDestroyed(GameObject& object);
    void TearDown(Component& component);
    void RemoveObject(GameObject& object);
    void RemoveChildren(GameObject& object);
    void RemoveComponent(Component& component);
    void WakePending();
    void NotifyAwakeComponents(const std::function<void(Component&)>& notify);

    // The frame's phases, in order (SceneFrame.cpp).
    void StartPendingComponents();
    void DispatchInput(float deltaTime);
    void UpdateComponents();
    void ResumeRoutines();
    void AdvanceTweens(float deltaTime);
    void StepNavigationAndAnimation(float deltaTime);
    void LateUpdateComponents();
    void RemoveDestroyed();
    void StepSystem(SystemSlot slot, std::string_view phase, float deltaTime);
    void MergeNewBehaviours();
    template <class Call>  // void(Component*); SceneFrame.cpp, its only user
    void WalkBehaviours(bool Component::*owns, const Call& call);
    static bool RunsBefore(const Component* a, const Component* b);

    std::vector<std::unique_ptr<GameObject>> _objects;  // creation order
    std::vector<Transform*> _rootTransforms;            // root order (sibling index)
    std::vector<Component*> _behaviours;                // sorted by execution order, then creation
    std::vector<Component*> _newBehaviours;             // added since the last merge
    // Indices in _behaviours, in order, of at least every component that may run (awake,
    // enabled, active, with a hook of its own); see WalkBehaviours. Kept up to date as
    // components are merged in and removed; stale (rebuilt by the next walk) after a change
    // that can let a listed component run. One that stopped running may stay in it.
    std::vector<std::size_t> _running;
    bool _runningStale = true;
    std::vector<Component*> _pendingStart;  // creation order
    // Set by every change that can let a pending component start (a component added, woken,
    // enabled, an object activated); most frames have none, and the pending list is long.
    // Cleared by a look through the list that finds none ready (the Start phase, or
    // IsAnythingMoving).
    mutable bool _pendingStartStale = true;
    std::vector<Component*> _pendingWake;            // created inside a construction scope
    std::vector<Ref<GameObject>> _destroyedObjects;  // Refs: listed ones may go before their turn
    std::vector<Ref<Component>> _destroyedComponents;
    std::uint64_t _nextSequence = 1;
    std::uint64_t _structureVersion = 0;
    int _constructionDepth = 0;
    bool _tearingDown = false;
    bool _containFaults = false;  // inside a frame, past the start-up (see RunHook)
    bool _startedUp = false;      // the first frame's Start phase has run to its end
    Drawing _drawing = Drawing::Drawn;

    RoutineScheduler _routines;
    std::unique_ptr<TweenManager> _tweens;
    std::array<std::unique_ptr<SceneSystem>, static_cast<std::size_t>(SystemSlot::Count)> _systems;
};

}  // namespace engine
