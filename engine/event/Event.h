#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

// A multicast list of parameterless callbacks. Subscribing or unsubscribing during a raise
// is safe: callbacks added during a raise are first called by the next raise, and a
// callback removed during a raise is not called after its removal. A subscription made on
// behalf of a component ends when that component is destroyed, so no callback reaches a
// dead object. A callback that throws is logged (with its component, when it has one) and
// the raise goes on with the next.
class Event {
public:
    using Callback = std::function<void()>;

    struct Subscription {
        std::uint64_t id = 0;
        explicit operator bool() const { return id != 0; }
    };

    Subscription Subscribe(Callback callback) { return Add(std::move(callback), nullptr); }
    Subscription Subscribe(Component* owner, Callback callback) {
        return Add(std::move(callback), owner);
    }
    void Unsubscribe(Subscription subscription);
    // Every subscription made on behalf of the component.
    void UnsubscribeAll(const Component* owner);

    void Raise();

    std::size_t subscriberCount() const;

private:
    struct Entry {
        std::uint64_t id;
        Callback callback;
        bool owned;
        Ref<Component> owner;
        bool removed;
    };
    Subscription Add(Callback callback, Component* owner);
    void Compact();

    std::vector<Entry> _entries;
    std::uint64_t _nextId = 1;
    int _raiseDepth = 0;
};

}  // namespace engine
