#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/TextLayout.h"

namespace engine {

// Space kept free inside a layout group's rectangle, interface units.
struct Padding {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
    static Padding All(float space) { return {space, space, space, space}; }
};

// Lays out the node's active child rectangles in a row (HorizontalLayoutGroup) or a
// column (VerticalLayoutGroup), in sibling order, first at the left or top:
// - `spacing` units between neighbours, `padding` inside the edges;
// - with childControlWidth/Height the group sets the children's sizes on that axis from
//   their min, preferred and flexible sizes (LayoutUtility); without it a child keeps its
//   own size and is only moved;
// - childForceExpandWidth/Height gives every child a flexible size of at least 1, so the
//   children share the space left over;
// - `childAlignment` places the children when they take less room than the group has.
// Children get anchors at the group's top-left on the controlled axes. A child with a
// LayoutElement whose ignoreLayout is set is left alone. The group itself asks its parent
// for the sum of its children's sizes plus padding and spacing (a ContentSizeFitter on the
// group uses that, as a scroll view's content does).
class LayoutGroup : public Component, public LayoutSource, public LayoutController {
public:
    Padding padding() const { return _padding; }
    void setPadding(Padding padding);
    float spacing() const { return _spacing; }
    void setSpacing(float spacing);
    TextAnchor childAlignment() const { return _childAlignment; }
    void setChildAlignment(TextAnchor alignment);
    bool childControlWidth() const { return _control[0]; }
    bool childControlHeight() const { return _control[1]; }
    void setChildControlSize(bool width, bool height);
    bool childForceExpandWidth() const { return _forceExpand[0]; }
    bool childForceExpandHeight() const { return _forceExpand[1]; }
    void setChildForceExpand(bool width, bool height);

    bool vertical() const { return _vertical; }

    // Layout source and controller.
    void CalculateLayoutInput(Axis axis) override;
    float minSize(Axis axis) const override { return _totalMin[Index(axis)]; }
    float preferredSize(Axis axis) const override { return _totalPreferred[Index(axis)]; }
    float flexibleSize(Axis axis) const override { return _totalFlexible[Index(axis)]; }
    void SetLayout(Axis axis) override;
    bool isGroup() const override { return true; }

protected:
    explicit LayoutGroup(bool vertical) : _vertical(vertical) {}
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetDirty();
    RectTransform& rect() const;
    void CollectChildren();
    void ChildSizes(const RectTransform& child, int axis, float& min, float& preferred,
                    float& flexible) const;
    float StartOffset(int axis, float requiredWithoutPadding) const;
    void PlaceChild(RectTransform& child, int axis, float position, float size) const;
    void PlaceChild(RectTransform& child, int axis, float position) const;

    bool _vertical;
    Padding _padding;
    float _spacing = 0.0f;
    TextAnchor _childAlignment = TextAnchor::UpperLeft;
    bool _control[2] = {true, true};
    bool _forceExpand[2] = {false, false};

    std::vector<RectTransform*> _children;
    glm::vec2 _totalMin{0.0f};
    glm::vec2 _totalPreferred{0.0f};
    glm::vec2 _totalFlexible{0.0f};
};

class HorizontalLayoutGroup : public LayoutGroup {
public:
    HorizontalLayoutGroup() : LayoutGroup(false) {}
};

class VerticalLayoutGroup : public LayoutGroup {
public:
    VerticalLayoutGroup() : LayoutGroup(true) {}
};

}  // namespace engine
