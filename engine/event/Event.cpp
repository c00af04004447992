/*
 * Keeps subscribers in subscription order and calls them by index. Removal only marks an entry;
 * Compact erases marked entries and those of destroyed owners once no raise is running. That keeps
 * indices valid while callbacks subscribe, unsubscribe or raise the same event again.
 */
#include "engine/event/Event.h"

#include <algorithm>

#include "engine/scene/HookFault.h"

namespace engine {

Event::Subscription Event::Add(Callback callback, Component* owner) {
    // Ids start at 1 and are not reused, so a default Subscription with id 0 matches no entry.
    const std::uint64_t id = _nextId++;
    // The owned flag is stored separately because a dead owner's reference reads as null, just
    // like that of an entry that never had one.
    _entries.push_back(
        Entry{id, std::move(callback), owner != nullptr, Ref<Component>(owner), false});
    return Subscription{id};
}

void Event::Unsubscribe(Subscription subscription) {
    for (auto& entry : _entries) {
        if (entry.id == subscription.id) {
            entry.removed = true;
        }
    }
    Compact();
}

void Event::UnsubscribeAll(const Component* owner) {
    for (auto& entry : _entries) {
        if (entry.owned && entry.owner.get() == owner) {
            entry.removed = true;
        }
    }
    Compact();
}

void Event::Raise() {
    ++_raiseDepth;
    // With 3 entries, one added by a callback lands at index 3, which this loop does not reach.
    const std::size_t count = _entries.size();  // later subscribers wait for the next raise
    for (std::size_t i = 0; i < count; ++i) {
        if (_entries[i].removed) {
            continue;
        }
        if (_entries[i].owned && !_entries[i].owner) {
            _entries[i].removed = true;  // its component was destroyed
            continue;
        }
        // Copy: the callback may unsubscribe itself, and the vector may grow.
        Callback callback = _entries[i].callback;
        // Catching here also ensures the depth is decremented below; otherwise Compact would stay
        // blocked for good.
        try {
            callback();
        } catch (...) {
            // One listener's fault: logged, and the others still hear the event.
            ReportHookFault("Event listener", _entries[i].owner.get(), std::current_exception());
        }
    }
    --_raiseDepth;
    Compact();
}

std::size_t Event::subscriberCount() const {
    // Counts by the same test Compact uses, so the result is right even while dead entries await
    // erasure.
    return static_cast<std::size_t>(std::count_if(
        _entries.begin(), _entries.end(),
        [](const Entry& entry) { return !entry.removed && (!entry.owned || entry.owner); }));
}

void Event::Compact() {
    // An outer raise still walks by index, and erasing would shift entries under it; the outermost
    // raise compacts when it finishes.
    if (_raiseDepth > 0) {
        return;
    }
    _entries.erase(std::remove_if(_entries.begin(), _entries.end(),
                                  [](const Entry& entry) {
                                      return entry.removed || (entry.owned && !entry.owner);
                                  }),
                   _entries.end());
}

}  // namespace engine
