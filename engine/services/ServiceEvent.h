#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A multicast event of a platform service, with the arguments the service hands to its
// handlers. Handlers run in the order they were added. Adding or removing a handler
// while the event is being raised is safe: a handler added then first runs at the next
// raise, and a removed one is not called after its removal.
template <class... Args>
class ServiceEvent {
public:
    using Handler = std::function<void(Args...)>;

    struct Token {
        std::uint64_t id = 0;
        explicit operator bool() const { return id != 0; }
    };

    Token Add(Handler handler) {
        const Token token{_nextId++};
        _handlers.push_back(Entry{token.id, std::move(handler)});
        return token;
    }
    void Remove(Token token) {
        for (auto& entry : _handlers) {
            if (entry.id == token.id) {
                entry.handler = nullptr;
            }
        }
    }
    void Clear() {
        for (auto& entry : _handlers) {
            entry.handler = nullptr;
        }
    }

    void Raise(const Args&... args) {
        const std::size_t count = _handlers.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (!_handlers[i].handler) {
                continue;
            }
            Handler handler = _handlers[i].handler;  // it may remove itself
            handler(args...);
        }
        std::erase_if(_handlers, [](const Entry& entry) { return !entry.handler; });
    }

    std::size_t handlerCount() const {
        std::size_t count = 0;
        for (const auto& entry : _handlers) {
            count += entry.handler ? 1 : 0;
        }
        return count;
    }

private:
    struct Entry {
        std::uint64_t id;
        Handler handler;
    };
    std::vector<Entry> _handlers;
    std::uint64_t _nextId = 1;
};

}  // namespace engine
