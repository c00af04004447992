#include "engine/scene/Object.h"

namespace engine {

// Generations start at 1 so that a default Ref (generation 0) never matches a live object.
// A freed slot's generation is bumped, which invalidates every Ref to the old occupant.

Object::Object() {
    auto& generations = _generations;
    auto& free = _freeSlots;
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
    ++_generations[_slot];
    _freeSlots.push_back(_slot);
}

}  // namespace engine
