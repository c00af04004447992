/*
 * Measures and places the children of a row or column, one axis at a time. For each axis the
 * rebuilder first calls CalculateLayoutInput, which totals the children's sizes, then SetLayout,
 * which divides the group's actual size using those totals. The horizontal axis is finished before
 * the vertical one starts, and both use the child list gathered in the horizontal measuring.
 * Setters only queue a rebuild. Axis index 0 is width and 1 is height throughout.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/math/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"

namespace engine {

// The cast is unchecked: callers must know that the transform is a RectTransform, as SetDirty
// tests and OnEnable does before registering the group.
RectTransform& LayoutGroup::rect() const {
    return static_cast<RectTransform&>(transform());
}

void LayoutGroup::SetDirty() {
    if (dynamic_cast<RectTransform*>(&transform())) {
        LayoutRebuilder::MarkLayoutForRebuild(rect());
    }
}

void LayoutGroup::setPadding(Padding padding) {
    _padding = padding;
    SetDirty();
}

void LayoutGroup::setSpacing(float spacing) {
    _spacing = spacing;
    SetDirty();
}

void LayoutGroup::setChildAlignment(TextAnchor alignment) {
    _childAlignment = alignment;
    SetDirty();
}

void LayoutGroup::setChildControlSize(bool width, bool height) {
    _control[0] = width;
    _control[1] = height;
    SetDirty();
}

void LayoutGroup::setChildForceExpand(bool width, bool height) {
    _forceExpand[0] = width;
    _forceExpand[1] = height;
    SetDirty();
}

void LayoutGroup::OnEnable() {
    if (auto* own = dynamic_cast<RectTransform*>(&transform())) {
        own->AddLayoutSource(this);
        own->AddLayoutController(this);
        own->AddSizeWatcher();
        // Replaces the recorded size with one that an ordinary rectangle does not have, so the
        // next size check sees a difference.
        own->setLayoutSize(glm::vec2(-1.0f));
        LayoutRebuilder::MarkLayoutForRebuild(*own);
    }
}

void LayoutGroup::OnDisable() {
    if (auto* own = dynamic_cast<RectTransform*>(&transform())) {
        // Unregistering comes before the mark, so this group no longer counts when the rebuild
        // root is chosen; another controller here or a parent group is then needed for one.
        own->RemoveLayoutSource(this);
        own->RemoveLayoutController(this);
        own->RemoveSizeWatcher();
        LayoutRebuilder::MarkLayoutForRebuild(*own);
    }
}

void LayoutGroup::CollectChildren() {
    _children.clear();
    for (Transform* child : transform().children()) {
        auto* childRect = AsRect(child);
        if (childRect && childRect->gameObject().activeInHierarchy() &&
            !LayoutUtility::IgnoresLayout(*childRect)) {
            _children.push_back(childRect);
        }
    }
}

void LayoutGroup::ChildSizes(const RectTransform& child, int axis, float& min, float& preferred,
                             float& flexible) const {
    // A child that keeps its own size has min equal to preferred, so it neither shrinks nor grows.
    // Force expand below can still give it a wider slot to sit in.
    if (!_control[axis]) {
        min = child.sizeDelta()[axis];
        preferred = min;
        flexible = 0.0f;
    } else {
        LayoutUtility::GetSizes(child, static_cast<Axis>(axis), min, preferred, flexible);
    }
    if (_forceExpand[axis]) {
        flexible = std::max(flexible, 1.0f);
    }
}

void LayoutGroup::CalculateLayoutInput(Axis a) {
    if (a == Axis::Horizontal) {
        // Gathered once per rebuild; the vertical pass reuses the list, so the horizontal pass
        // must come first.
        CollectChildren();
    }
    const int axis = Index(a);
    const float combinedPadding =
        axis == 0 ? _padding.left + _padding.right : _padding.top + _padding.bottom;
    // True when the axis runs across the children: width for a column, height for a row. Across,
    // the largest child counts; along, the sizes add up.
    const bool alongOtherAxis = _vertical != (axis == 1);
    float totalMin = combinedPadding;
    float totalPreferred = combinedPadding;
    float totalFlexible = 0.0f;
    for (const RectTransform* child : _children) {
        float min = 0.0f;
        float preferred = 0.0f;
        float flexible = 0.0f;
        ChildSizes(*child, axis, min, preferred, flexible);
        if (alongOtherAxis) {
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + _spacing;
            totalPreferred += preferred + _spacing;
            totalFlexible += flexible;
        }
    }
    // The loop added spacing after every child, one too many. Three children of 20 with spacing 5
    // and padding 10 give 10 + 75 - 5 = 80. An empty group asks for its padding alone.
    if (!alongOtherAxis && !_children.empty()) {
        totalMin -= _spacing;
        totalPreferred -= _spacing;
    }
    _totalMin[axis] = totalMin;
    // Keeps preferred at or above min, so the range SetLayout interpolates over is never negative.
    _totalPreferred[axis] = std::max(totalMin, totalPreferred);
    _totalFlexible[axis] = totalFlexible;
}

// Shares out the room left after content and padding. With size 200, padding 10 on both sides,
// content 100 and a share of 0.5, the surplus is 80 and the start 10 + 40 = 50. A negative surplus
// moves the start back past the padding.
float LayoutGroup::StartOffset(int axis, float requiredWithoutPadding) const {
    const float combinedPadding =
        axis == 0 ? _padding.left + _padding.right : _padding.top + _padding.bottom;
    const float required = requiredWithoutPadding + combinedPadding;
    const float available = rect().resolvedRect().size()[axis];
    const float surplus = available - required;
    const float share =
        axis == 0 ? HorizontalShare(_childAlignment) : VerticalShareFromTop(_childAlignment);
    return (axis == 0 ? _padding.left : _padding.top) + surplus * share;
}

// Anchors the child at the group's top-left on the axis and places its edge `position`
// units in from the group's left (or down from its top).
void LayoutGroup::PlaceChild(RectTransform& child, int axis, float position, float size) const {
    glm::vec2 delta = child.sizeDelta();
    delta[axis] = size;
    // The size must be set first, because the other overload reads it back to find the pivot.
    child.setSizeDelta(delta);
    PlaceChild(child, axis, position);
}

void LayoutGroup::PlaceChild(RectTransform& child, int axis, float position) const {
    glm::vec2 anchorMin = child.anchorMin();
    glm::vec2 anchorMax = child.anchorMax();
    // Both anchors meet on one edge, so sizeDelta is the child's real size on this axis.
    // Vertically that edge is 1, the top, and offsets downward are negative.
    anchorMin[axis] = axis == 0 ? 0.0f : 1.0f;
    anchorMax[axis] = anchorMin[axis];
    child.setAnchors(anchorMin, anchorMax);
    const float size = child.sizeDelta()[axis];
    const float pivot = child.pivot()[axis];
    glm::vec2 anchored = child.anchoredPosition();
    // Converts an edge position to a pivot position. For position 30, size 40 and pivot 0.5 this
    // gives 50 horizontally and -50 vertically.
    anchored[axis] = axis == 0 ? position + size * pivot : -position - size * (1.0f - pivot);
    child.setAnchoredPosition(anchored);
}

void LayoutGroup::SetLayout(Axis a) {
    const int axis = Index(a);
    const float size = rect().resolvedRect().size()[axis];
    const bool alongOtherAxis = _vertical != (axis == 1);
    const float combinedPadding =
        axis == 0 ? _padding.left + _padding.right : _padding.top + _padding.bottom;
    if (alongOtherAxis) {
        const float inner = size - combinedPadding;
        for (RectTransform* child : _children) {
            float min = 0.0f;
            float preferred = 0.0f;
            float flexible = 0.0f;
            ChildSizes(*child, axis, min, preferred, flexible);
            // The child fills the inner room up to its preferred size, or beyond it when flexible.
            // With inner 180, min 50 and preferred 100 it gets 100, or 180 if flexible. The inner
            // max keeps the upper bound from falling below min, which std::clamp requires.
            const float required =
                std::clamp(inner, min, std::max(min, flexible > 0.0f ? size : preferred));
            const float start = StartOffset(axis, required);
            if (_control[axis]) {
                PlaceChild(*child, axis, start, required);
            } else {
                const float share = axis == 0 ? HorizontalShare(_childAlignment)
                                              : VerticalShareFromTop(_childAlignment);
                // Aligns a child of fixed size within its slot: 100 in a slot of 180 with a share
                // of 0.5 moves by 40.
                const float offset = (required - child->sizeDelta()[axis]) * share;
                PlaceChild(*child, axis, start + offset);
            }
        }
        return;
    }
    float position = axis == 0 ? _padding.left : _padding.top;
    float flexibleMultiplier = 0.0f;
    const float surplus = size - _totalPreferred[axis];
    // Spare room either shifts the whole run by the alignment or, if some child is flexible, is
    // split by weight: 60 over weights 1 and 2 gives 20 and 40. StartOffset adds the padding
    // itself, so it is taken off the total here.
    if (surplus > 0.0f) {
        if (_totalFlexible[axis] == 0.0f) {
            position = StartOffset(axis, _totalPreferred[axis] - combinedPadding);
        } else {
            flexibleMultiplier = surplus / _totalFlexible[axis];
        }
    }
    float minToPreferred = 0.0f;
    // Between total min and preferred, all children grow by the same fraction. Totals 100 and 200
    // in a size of 150 give 0.5, so a child of min 20 and preferred 60 gets 40. Below the total
    // min the fraction is 0 and the children overflow. Equal totals skip a division by zero.
    if (_totalMin[axis] != _totalPreferred[axis]) {
        minToPreferred =
            math::Clamp01((size - _totalMin[axis]) / (_totalPreferred[axis] - _totalMin[axis]));
    }
    for (RectTransform* child : _children) {
        float min = 0.0f;
        float preferred = 0.0f;
        float flexible = 0.0f;
        ChildSizes(*child, axis, min, preferred, flexible);
        float childSize = min + (preferred - min) * minToPreferred;
        childSize += flexible * flexibleMultiplier;
        if (_control[axis]) {
            PlaceChild(*child, axis, position, childSize);
        } else {
            const float share = axis == 0 ? HorizontalShare(_childAlignment)
                                          : VerticalShareFromTop(_childAlignment);
            const float offset = (childSize - child->sizeDelta()[axis]) * share;
            PlaceChild(*child, axis, position + offset);
        }
        // Advances by the slot, not by the child's own size, so an uncontrolled child still uses
        // up its full share.
        position += childSize + _spacing;
    }
}

}  // namespace engine
