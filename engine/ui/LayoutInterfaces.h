#pragma once

#include "engine/ui/RectTransform.h"

namespace engine {

// What a component tells the layout about the size its node wants, per axis. A value
// below 0 means "no opinion". Text (its measured size), layout groups (the sum of their
// children) and LayoutElement (values set by hand, which win by their higher priority)
// are sources. CalculateLayoutInput runs, children first, before the values are read.
class LayoutSource {
public:
    virtual ~LayoutSource() = default;
    virtual void CalculateLayoutInput(Axis /*axis*/) {}
    virtual float minSize(Axis /*axis*/) const { return -1.0f; }
    virtual float preferredSize(Axis /*axis*/) const { return -1.0f; }
    virtual float flexibleSize(Axis /*axis*/) const { return -1.0f; }
    virtual int layoutPriority() const { return 0; }
    // True for sources that make their node leave its parent's layout.
    virtual bool ignoreLayout() const { return false; }
};

// A component that sets rectangles during a layout rebuild: a layout group places its
// children, a size fitter sizes its own node. Self controllers run before groups on the
// same node, parents before children, the horizontal axis before the vertical.
class LayoutController {
public:
    virtual ~LayoutController() = default;
    virtual void SetLayout(Axis axis) = 0;
    virtual bool controlsSelf() const { return false; }
    virtual bool isGroup() const { return false; }
};

}  // namespace engine
