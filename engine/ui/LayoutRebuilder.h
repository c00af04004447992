#pragma once

#include "engine/ui/RectTransform.h"

namespace engine {

// Runs the layout of the interface: rebuilds queued by changes (text, children, sizes,
// layout settings) run before anything reads a placement, so a layout is never seen half
// done. A rebuild of a root measures every node of its layout (children first) and then
// places them (parents first), horizontally and then vertically, because wrapped text is
// as tall as its width makes it.
//
// Requests made while a rebuild runs are dropped: the running rebuild covers them.
class LayoutRebuilder {
public:
    // Queues the layout that `rect` belongs to: the topmost of the unbroken chain of layout
    // groups above it, or `rect` itself when it controls a layout and no group holds it.
    // Nothing is queued when no layout cares.
    static void MarkLayoutForRebuild(RectTransform& rect);
    // Rebuilds the layout rooted at `rect` now (its own groups and fitters and those
    // below), then any other pending layouts.
    static void ForceRebuildLayoutImmediate(RectTransform& rect);
    // Brings canvases up to the screen and runs every pending rebuild. Called before every
    // placement read; costs a few comparisons when nothing is pending.
    static void BringUpToDate();
    static bool rebuilding() { return _running; }

    // Internal: a node whose size a layout depends on became stale.
    static void WatchSize(RectTransform& rect);

private:
    static void Rebuild(RectTransform& root);
    static void RunPending();
    static inline bool _running = false;
};

}  // namespace engine
