#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace engine {

class Scene;

// A node of the scene: a name, a layer, an active flag, a transform and components. The
// scene owns every game object; a game object owns its transform and components.
class GameObject final : public Object {
public:
    ~GameObject() override;

    Scene& scene() const { return *_scene; }
    Transform& transform() const { return *_transform; }

    // Adds a component. On an active object outside a construction scope it wakes (Awake,
    // then OnEnable) before this returns; Start runs at the next frame.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        Attach(std::move(component), typeid(T));
        return added;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& component : _components) {
            if (auto* found = dynamic_cast<T*>(component.get()); found && !component->_destroyed) {
                return found;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& component : _components) {
            if (auto* match = dynamic_cast<T*>(component.get()); match && !component->_destroyed) {
                found.push_back(match);
            }
        }
        return found;
    }
    // Depth first over this object and its descendants; inactive ones only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (includeInactive || activeInHierarchy()) {
            if (T* found = GetComponent<T>()) {
                return found;
            }
        }
        for (Transform* child : _transform->children()) {
            if (T* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (Transform* t = _transform; t; t = t->parent()) {
            if (T* found = t->gameObject().GetComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }

    // Activates or deactivates this object and with it its whole hierarchy.
    void SetActive(bool active);
    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    // Moves whenever a component is added to or removed from this object, so a reader can
    // keep what it found among the components until the list changes.
    std::uint64_t componentsVersion() const { return _componentsVersion; }

    int layer() const { return _layer; }
    void setLayer(int layer) { _layer = layer; }
    // A free-form tag ("Untagged" by default); the main camera is the one tagged
    // "MainCamera".
    const std::string& tag() const { return _tag; }
    void setTag(std::string tag) { _tag = std::move(tag); }

    bool isDestroyed() const { return _destroyed; }

private:
    friend class Scene;
    friend class Component;
    friend class Transform;

    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (includeInactive || activeInHierarchy()) {
            for (T* match : GetComponents<T>()) {
                found.push_back(match);
            }
        }
        for (Transform* child : _transform->children()) {
            child->gameObject().CollectInChildren(found, includeInactive);
        }
    }
    void Attach(std::unique_ptr<Component> component, const std::type_info& type);

    Scene* _scene = nullptr;
    Transform* _transform = nullptr;
    std::vector<std::unique_ptr<Component>> _components;  // the transform is the first
    std::uint64_t _componentsVersion = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _destroyed = false;
    bool _survivesSceneChange = false;
    int _layer = 0;
    std::string _tag = "Untagged";
};

inline bool Component::isActiveAndEnabled() const {
    return _enabled && _awoken && !_destroyed && _gameObject->activeInHierarchy();
}

}  // namespace engine
