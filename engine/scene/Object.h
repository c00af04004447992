#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Base of everything that lives in a scene (game objects and components). Each object
// holds a slot in a process-wide table of generations; a Ref<T> remembers the slot and the
// generation it saw, so it reads as empty once the object is gone, without the holder
// having to be told.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return _name; }
    void setName(std::string name) { _name = std::move(name); }

    std::uint32_t slot() const { return _slot; }
    std::uint32_t generation() const { return _generation; }

    // True while the object with this slot and generation exists.
    static bool IsAlive(std::uint32_t slot, std::uint32_t generation) {
        return slot < _generations.size() && _generations[slot] == generation;
    }

private:
    // Constant-initialised (an empty vector needs no constructor to run), so they exist
    // before any object does and outlive every one; inline, so that a Ref's look is a
    // read of two fields and no call.
    static inline std::vector<std::uint32_t> _generations;
    static inline std::vector<std::uint32_t> _freeSlots;

    std::string _name;
    std::uint32_t _slot;
    std::uint32_t _generation;
};

}  // namespace engine
