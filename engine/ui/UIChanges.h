#pragma once

#include <cstdint>

namespace engine {

// Change counters of the interface trees of every scene. Any write that alters what a
// layout, a hit test or a renderer reads bumps `any`; a change to which graphics exist or
// in which order they draw (activation, parenting, sibling order, a graphic switched on or
// off) also bumps `structure`. Readers keep the value they last saw and redo their work
// only when it moved, so a frame in which nothing changed costs a comparison. `groups`
// moves with every structure change and every change of a canvas group or mask.
class UIChanges {
public:
    static std::uint64_t any() { return _any; }
    static std::uint64_t structure() { return _structure; }
    static std::uint64_t groups() { return _groups; }

    static void Touch() { ++_any; }
    static void TouchStructure() {
        ++_structure;
        ++_groups;
        ++_any;
    }
    static void TouchGroups() {
        ++_groups;
        ++_any;
    }

private:
    static inline std::uint64_t _any = 1;
    static inline std::uint64_t _structure = 1;
    static inline std::uint64_t _groups = 1;
};

}  // namespace engine
