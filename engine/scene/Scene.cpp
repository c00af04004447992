#include "engine/scene/Scene.h"

#include <algorithm>
#include <cassert>
#include <unordered_set>

#include "engine/debug/Log.h"
#include "engine/scene/ExecutionOrder.h"
#include "engine/scene/Ref.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
Scene*& ActiveScene() {
    static Scene* scene = nullptr;
    return scene;
}
// One count for every scene of the process, so two scenes never share a version.
std::uint64_t NextStructureVersion() {
    static std::uint64_t version = 0;
    return ++version;
}
}  // namespace

// --- Component --------------------------------------------------------------------------

Component::~Component() = default;

Transform& Component::transform() const {
    return _gameObject->transform();
}

Scene& Component::scene() const {
    return _gameObject->scene();
}

void Component::setEnabled(bool enabled) {
    if (enabled != _enabled) {
        scene().SetComponentEnabled(*this, enabled);
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!_gameObject->activeInHierarchy() || _destroyed) {
        // Like starting a routine on an inactive object: it would end at once.
        Log::Warning("Routine not started: '" + _gameObject->name() + "' is inactive");
        return {};
    }
    return scene()._routines.Start(std::move(routine), this);
}

void Component::StopRoutine(RoutineHandle handle) {
    scene()._routines.Stop(handle);
}

void Component::StopAllRoutines() {
    scene()._routines.StopAllOwnedBy(this);
}

bool Component::IsRoutineRunning(RoutineHandle handle) const {
    return scene()._routines.IsRunning(handle);
}

namespace {
Routine InvokeAfter(std::function<void()> action, double seconds) {
    co_await Wait(seconds);
    action();
}
}  // namespace

RoutineHandle Component::Invoke(std::function<void()> action, double seconds) {
    return StartRoutine(InvokeAfter(std::move(action), seconds));
}

// --- GameObject -------------------------------------------------------------------------

GameObject::~GameObject() = default;

void GameObject::Attach(std::unique_ptr<Component> component, const std::type_info& type) {
    assert(!_destroyed && "AddComponent on a destroyed object");
    Component& added = *component;
    added._gameObject = this;
    _components.push_back(std::move(component));
    ++_componentsVersion;
    _scene->Register(added, type);
}

void GameObject::SetActive(bool active) {
    if (active == _activeSelf) {
        return;
    }
    _activeSelf = active;
    _scene->RefreshActivation(*this);
}

// --- Scene: creation --------------------------------------------------------------------

Scene::Scene()
    : _structureVersion(NextStructureVersion()), _tweens(std::make_unique<TweenManager>()) {
    Time::ResetForScene();
    ActiveScene() = this;
}

Scene::~Scene() {
    // Every component still gets its OnDisable and OnDestroy, children before nothing else
    // is torn down, so components may still reach the scene from those hooks.
    // Index loops: those hooks may create objects and components, which get theirs too.
    _tearingDown = true;
    _containFaults = true;  // a hook that throws here must not end the program
    for (std::size_t i = 0; i < _objects.size(); ++i) {
        for (std::size_t j = 0; j < _objects[i]->_components.size(); ++j) {
            TearDown(*_objects[i]->_components[j]);
        }
    }
    _behaviours.clear();
    _runningStale = true;
    _pendingStartStale = true;
    _objects.clear();
    if (ActiveScene() == this) {
        ActiveScene() = nullptr;
    }
}

Scene* Scene::active() {
    return ActiveScene();
}

GameObject& Scene::CreateWithTransform(std::string name, Transform* parent,
                                       std::unique_ptr<Transform> transform,
                                       const std::type_info& type) {
    auto object = std::unique_ptr<GameObject>(new GameObject());
    GameObject& created = *object;
    created.setName(std::move(name));
    created._scene = this;
    _objects.push_back(std::move(object));
    created._transform = transform.get();
    _rootTransforms.push_back(transform.get());
    created._activeInHierarchy = true;
    created.Attach(std::move(transform), type);
    if (parent) {
        created._transform->SetParent(parent, false);
    }
    return created;
}

void Scene::Register(Component& component, const std::type_info& type) {
    _structureVersion = NextStructureVersion();
    component._sequence = _nextSequence++;
    component._executionOrder = ExecutionOrder::Of(type);
    if (dynamic_cast<Transform*>(&component) == nullptr) {
        _newBehaviours.push_back(&component);
        _pendingStart.push_back(&component);
        _pendingStartStale = true;
    }
    WakeIfReady(component);
}

// Awake once when the object is first active, then OnEnable while enabled.
void Scene::WakeIfReady(Component& component) {
    if (_constructionDepth > 0) {
        if (std::find(_pendingWake.begin(), _pendingWake.end(), &component) == _pendingWake.end()) {
            _pendingWake.push_back(&component);
        }
        return;
    }
    GameObject& object = component.gameObject();
    if (!object.activeInHierarchy() || component._destroyed) {
        return;
    }
    if (!component._awoken) {
        component._awoken = true;
        if (component._listed) {
            _runningStale = true;  // one still unlisted joins the walk when merged
        }
        _pendingStartStale = true;
        RunHook(&component, "Awake", [&component] { component.Awake(); });
    }
    if (component._enabled && !component._enabledCalled && object.activeInHierarchy()) {
        component._enabledCalled = true;
        RunHook(&component, "OnEnable", [&component] { component.OnEnable(); });
    }
}

Scene::ConstructionScope::~ConstructionScope() {
    if (--_scene._constructionDepth == 0) {
        _scene.WakePending();
    }
}

void Scene::WakePending() {
    // Waking may create more objects; they join the list and wake in turn.
    for (std::size_t i = 0; i < _pendingWake.size(); ++i) {
        WakeIfReady(*_pendingWake[i]);
    }
    _pendingWake.clear();
}

void Scene::SetComponentEnabled(Component& component, bool enabled) {
    component._enabled = enabled;
    _runningStale = true;
    _pendingStartStale = true;
    if (enabled) {
        WakeIfReady(component);
    } else if (component._enabledCalled) {
        component._enabledCalled = false;
        RunHook(&component, "OnDisable", [&component] { component.OnDisable(); });
    }
}

// --- Scene: activation ------------------------------------------------------------------

void Scene::RefreshActivation(GameObject& object) {
    const Transform* parent = object.transform().parent();
    RefreshActivationRecursive(object, parent ? parent->gameObject().activeInHierarchy() : true);
}

void Scene::RefreshActivationRecursive(GameObject& object, bool parentActive) {
    const bool active = parentActive && object._activeSelf;
    if (active != object._activeInHierarchy) {
        object._activeInHierarchy = active;
        _structureVersion = NextStructureVersion();
        _runningStale = true;
        _pendingStartStale = true;
        // Index loop: hooks may add components to this object.
        for (std::size_t i = 0; i < object._components.size(); ++i) {
            Component& component = *object._components[i];
            if (active) {
                WakeIfReady(component);
            } else {
                if (component._enabledCalled) {
                    component._enabledCalled = false;
                    RunHook(&component, "OnDisable", [&component] { component.OnDisable(); });
                }
                _routines.StopAllOwnedBy(&component);
            }
        }
    }
    if (object.transform().children().empty()) {
        return;  // most objects are leaves: no copy to make
    }
    const std::vector<Transform*> children = object.transform().children();
    for (Transform* child : children) {
        RefreshActivationRecursive(child->gameObject(), active);
    }
}

// --- Scene: lookup and scene changes ----------------------------------------------------

GameObject* Scene::Find(std::string_view name) const {
    for (const auto& object : _objects) {
        if (object->activeInHierarchy() && !object->isDestroyed() && object->name() == name) {
            return object.get();
        }
    }
    return nullptr;
}

void Scene::MarkToSurviveSceneChange(GameObject& object) {
    assert(object.transform().parent() == nullptr && "only root objects survive a scene change");
    object._survivesSceneChange = true;
}

void Scene::MoveSurvivorsTo(Scene& next) {
    std::vector<GameObject*> moving;
    for (const auto& object : _objects) {
        if (object->_survivesSceneChange && !object->_destroyed) {
            moving.push_back(object.get());
        }
    }
    auto inMovingHierarchy = [&](const GameObject& object) {
        for (GameObject* root : moving) {
            if (object.transform().IsChildOf(&root->transform())) {
                return true;
            }
        }
        return false;
    };
    std::vector<std::unique_ptr<GameObject>> staying;
    std::unordered_set<const Object*> moved;  // the objects and components that go
    for (auto& object : _objects) {
        if (inMovingHierarchy(*object)) {
            object->_scene = &next;
            moved.insert(object.get());
            for (auto& component : object->_components) {
                Component* c = component.get();
                moved.insert(c);
                _routines.StopAllOwnedBy(c);
                for (auto& system : _systems) {
                    if (system) {
                        system->MoveToScene(*c, next);  // agents, animators
                    }
                }
                auto drop = [c](std::vector<Component*>& list) {
                    list.erase(std::remove(list.begin(), list.end(), c), list.end());
                };
                drop(_behaviours);
                drop(_newBehaviours);
                drop(_pendingStart);
                c->_listed = false;
                _runningStale = true;
                _pendingStartStale = true;
                if (!dynamic_cast<Transform*>(c)) {
                    next._newBehaviours.push_back(c);
                    if (!c->_started) {
                        next._pendingStart.push_back(c);
                        next._pendingStartStale = true;
                    }
                }
            }
            next._objects.push_back(std::move(object));
        } else {
            staying.push_back(std::move(object));
        }
    }
    _objects = std::move(staying);
    _structureVersion = NextStructureVersion();
    next._structureVersion = NextStructureVersion();
    _tweens->MoveTo(*next._tweens, [&moved](const Object* target) { return moved.count(target); });
    for (GameObject* root : moving) {
        _rootTransforms.erase(
            std::remove(_rootTransforms.begin(), _rootTransforms.end(), &root->transform()),
            _rootTransforms.end());
        next._rootTransforms.push_back(&root->transform());
    }
}

// --- Scene: destruction -----------------------------------------------------------------

void Scene::Destroy(GameObject* object) {
    if (!object || object->_destroyed) {
        return;
    }
    MarkDestroyed(*object);
}

// Every object of the hierarchy is listed for removal on its own, so a child moved out from
// under its parent before the frame ends still goes.
void Scene::MarkDestroyed(GameObject& object) {
    object._destroyed = true;
    _structureVersion = NextStructureVersion();
    _pendingStartStale = true;
    _destroyedObjects.push_back(&object);
    for (auto& component : object._components) {
        component->_destroyed = true;
    }
    for (Transform* child : object.transform().children()) {
        MarkDestroyed(child->gameObject());
    }
}

void Scene::Destroy(Component* component) {
    if (!component || component->_destroyed) {
        return;
    }
    if (dynamic_cast<Transform*>(component)) {
        Destroy(&component->gameObject());  // a transform goes with its object
        return;
    }
    component->_destroyed = true;
    _structureVersion = NextStructureVersion();
    _pendingStartStale = true;
    _destroyedComponents.push_back(component);
}

// OnDisable (when enabled), OnDestroy (when awake), and the end of its routines.
void Scene::TearDown(Component& component) {
    if (component._enabledCalled) {
        component._enabledCalled = false;
        RunHook(&component, "OnDisable", [&component] { component.OnDisable(); });
    }
    if (component._awoken) {
        component._awoken = false;
        _pendingStartStale = true;
        RunHook(&component, "OnDestroy", [&component] { component.OnDestroy(); });
    }
    _routines.StopAllOwnedBy(&component);
}

void Scene::RemoveChildren(GameObject& object) {
    const auto& children = object.transform().children();
    while (!children.empty()) {
        RemoveObject(children.front()->gameObject());  // takes itself out of the list
    }
}

void Scene::RemoveComponent(Component& component) {
    auto drop = [&component](std::vector<Component*>& list) {
        list.erase(std::remove(list.begin(), list.end(), &component), list.end());
    };
    // The list is sorted by RunsBefore, so the component is looked up, not searched for.
    const auto [first, last] =
        std::equal_range(_behaviours.begin(), _behaviours.end(), &component, RunsBefore);
    auto listed = std::find(first, last, &component);
    assert((listed != last || !component._listed) && "the behaviour list lost its order");
    if (listed != last) {
        const auto index = static_cast<std::size_t>(listed - _behaviours.begin());
        _behaviours.erase(listed);
        if (!_runningStale) {
            // The walk's indices past it move down by one, its own goes.
            auto at = std::lower_bound(_running.begin(), _running.end(), index);
            if (at != _running.end() && *at == index) {
                at = _running.erase(at);
            }
            for (; at != _running.end(); ++at) {
                --*at;
            }
        }
    }
    component._listed = false;
    _structureVersion = NextStructureVersion();
    drop(_newBehaviours);
    if (!component._started) {
        drop(_pendingStart);  // a long list, and a started component is never on it
    }
    drop(_pendingWake);
    _pendingStartStale = true;
}

void Scene::RemoveObject(GameObject& object) {
    // Children first, so that every hook runs while its parent still exists. The hooks may
    // put new objects under this one (or add components to it): those go with it too,
    // rather than being left under a parent that no longer exists.
    RemoveChildren(object);
    for (std::size_t i = 0; i < object._components.size(); ++i) {
        TearDown(*object._components[i]);
    }
    RemoveChildren(object);
    for (auto& component : object._components) {
        RemoveComponent(*component);
    }
    Transform& transform = object.transform();
    auto& siblings = transform.Siblings();
    siblings.erase(std::remove(siblings.begin(), siblings.end(), &transform), siblings.end());
    // From the back: the objects that come and go (walkers, pop-ups) are the newest.
    auto found = std::find_if(_objects.rbegin(), _objects.rend(),
                              [&](const auto& o) { return o.get() == &object; });
    if (found != _objects.rend()) {
        // Deletes the object and its components; their Refs read empty.
        _objects.erase(std::next(found).base());
    }
}

// --- Scene: notifications ---------------------------------------------------------------

void Scene::NotifyApplicationPause(bool paused) {
    NotifyAwakeComponents([paused](Component& component) { component.OnApplicationPause(paused); });
}

void Scene::NotifyApplicationQuit() {
    NotifyAwakeComponents([](Component& component) { component.OnApplicationQuit(); });
}

// Collects the receivers first, so a notification may create or destroy components; one
// destroyed by an earlier receiver's removal is skipped.
void Scene::NotifyAwakeComponents(const std::function<void(Component&)>& notify) {
    std::vector<Ref<Component>> receivers;
    for (const auto& object : _objects) {
        for (const auto& component : object->_components) {
            if (component->_awoken && !component->_destroyed) {
                receivers.emplace_back(component.get());
            }
        }
    }
    for (const auto& receiver : receivers) {
        if (Component* component = receiver.get()) {
            notify(*component);
        }
    }
}

bool Scene::RunsBefore(const Component* a, const Component* b) {
    if (a->_executionOrder != b->_executionOrder) {
        return a->_executionOrder < b->_executionOrder;
    }
    return a->_sequence < b->_sequence;
}

void Scene::MergeNewBehaviours() {
    if (_newBehaviours.empty()) {
        return;
    }
    for (Component* component : _newBehaviours) {
        auto at = std::upper_bound(_behaviours.begin(), _behaviours.end(), component, RunsBefore);
        const auto index = static_cast<std::size_t>(at - _behaviours.begin());
        _behaviours.insert(at, component);
        component->_listed = true;
        if (!_runningStale) {
            // The walk's indices from here on move up by one; a running newcomer joins them.
            auto slot = std::lower_bound(_running.begin(), _running.end(), index);
            for (auto later = slot; later != _running.end(); ++later) {
                ++*later;
            }
            if (component->isActiveAndEnabled() &&
                (component->_ownsUpdate || component->_ownsLateUpdate)) {
                _running.insert(slot, index);
            }
        }
    }
    _newBehaviours.clear();
    _pendingStartStale = true;
}

}  // namespace engine
