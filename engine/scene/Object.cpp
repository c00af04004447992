#include "engine/scene/Object.h"

namespace engine {

// Generations start at 1 so that a default Ref (generation 0) never matches a live object.
// A freed slot's generation is bumped, which invalidates every Ref to the old occupant.

std::vector<std::uint32_t>& Object::Generations() {
    static std::vector<std::uint32_t> generations;
    return generations;
}

std::vector<std::uint32_t>& Object::FreeSlots() {
    static std::vector<std::uint32_t> free;
    return free;
}

Object::Object() {
    auto& generations = Generations();
    auto& free = FreeSlots();
    if (!free.empty()) {
        _slot = free.back();
        free.pop_back();
    } else {
        _slot = static_cast<std::uint32_t>(generations.size());
        generations.push_back(0);
    }
    _generation = ++generations[_slot];
    if (_generation == 0) {  // wrapped around: skip the never-live generation
        _generation = ++generations[_slot];
    }
}

Object::~Object() {
    ++Generations()[_slot];
    FreeSlots().push_back(_slot);
}

}  // namespace engine
