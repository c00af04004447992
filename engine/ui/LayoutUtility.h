#pragma once

#include "engine/ui/RectTransform.h"

namespace engine {

// The sizes a node asks of the layout, combined from its enabled layout sources (Text,
// layout groups, LayoutElement): per value the source with the highest priority that has
// an opinion wins, ties take the largest. Without any opinion min and preferred are 0 and
// flexible is 0; the preferred size is never below the min size.
class LayoutUtility {
public:
    static float GetMinSize(const RectTransform& rect, Axis axis);
    static float GetPreferredSize(const RectTransform& rect, Axis axis);
    static float GetFlexibleSize(const RectTransform& rect, Axis axis);
    // The three at once, in one walk over the node's sources.
    static void GetSizes(const RectTransform& rect, Axis axis, float& min, float& preferred,
                         float& flexible);
    // True when an enabled source asks the node to stay out of its parent's layout.
    static bool IgnoresLayout(const RectTransform& rect);
};

}  // namespace engine
