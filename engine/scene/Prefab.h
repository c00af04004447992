#pragma once

#include <functional>
#include <utility>

namespace engine {

class Scene;

// A template of an object hierarchy: a function that builds it in a scene and returns its
// root component. Build it through Scene::Instantiate, which wakes the whole hierarchy only
// once it is complete, so builders can set fields after adding components.
template <class T>
class Prefab {
public:
    using Builder = std::function<T*(Scene&)>;

    Prefab() = default;
    explicit Prefab(Builder builder) : _builder(std::move(builder)) {}

    explicit operator bool() const { return static_cast<bool>(_builder); }
    T* Build(Scene& scene) const { return _builder(scene); }

private:
    Builder _builder;
};

}  // namespace engine
