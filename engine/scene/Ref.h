#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "engine/scene/Object.h"

namespace engine {

// A weak handle to a scene object or component. It never owns its target and reads as
// empty (get() == nullptr, false in a test) once the target has been destroyed, which
// happens at the end of the frame in which Destroy was called. Holders test it before use.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : _target(target) {
        if (target) {
            const Object* object = target;
            _slot = object->slot();
            _generation = object->generation();
        }
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    // The target, or nullptr when there is none or it has been destroyed.
    T* get() const { return (_target && Object::IsAlive(_slot, _generation)) ? _target : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const {
        T* target = get();
        assert(target && "Ref used after its target was destroyed or without a target");
        return target;
    }
    T& operator*() const { return *operator->(); }

    void reset() { *this = Ref(); }

    // Two refs are equal when they name the same live target, or are both empty.
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

private:
    T* _target = nullptr;
    std::uint32_t _slot = 0;
    std::uint32_t _generation = 0;
};

}  // namespace engine
