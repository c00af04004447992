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
        const auto& generations = Generations();
        return slot < generations.size() && generations[slot] == generation;
    }

private:
    static std::vector<std::uint32_t>& Generations();
    static std::vector<std::uint32_t>& FreeSlots();

    std::string _name;
    std::uint32_t _slot;
    std::uint32_t _generation;
};

}  // namespace engine
