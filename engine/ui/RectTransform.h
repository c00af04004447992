#pragma once

#include <array>
#include <glm/glm.hpp>
#include <vector>

#include "engine/display/Screen.h"
#include "engine/scene/Transform.h"

namespace engine {

class Canvas;
class LayoutController;
class LayoutSource;

// The two axes of the interface plane, usable as an index into a glm::vec2.
enum class Axis { Horizontal = 0, Vertical = 1 };
inline int Index(Axis axis) {
    return static_cast<int>(axis);
}

// A rectangle in a node's own space (interface units, y up): lower-left corner and size.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    glm::vec2 min() const { return {x, y}; }
    glm::vec2 max() const { return {x + width, y + height}; }
    glm::vec2 size() const { return {width, height}; }
    glm::vec2 centre() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(glm::vec2 point) const {
        return point.x >= x && point.y >= y && point.x <= x + width && point.y <= y + height;
    }
    bool operator==(const Rect&) const = default;
};

// The transform of an interface element: a rectangle placed relative to its parent's
// rectangle. Anchors (min and max, fractions of the parent's rectangle) give the reference
// area; when they coincide the rectangle has the size `sizeDelta`, otherwise it stretches
// with the parent and `sizeDelta` is added to the anchors' span. The pivot (fractions of
// the own rectangle) is the point that sits at `anchoredPosition` from the anchors'
// reference point, and about which the local rotation and scale apply. Child order is the
// sibling order of Transform (SetAsLastSibling and friends), and it is the draw order:
// later siblings draw over earlier ones.
//
// Placement is resolved lazily and cached: writing any of these values (or the local
// rotation or scale, or moving the node in the hierarchy) marks the node and its
// descendants stale, and the next read resolves only what is stale. Before resolving, a
// read runs any pending layout rebuilds (LayoutRebuilder), so what it returns is what will
// be drawn. Create one with Scene::CreateGameObject<RectTransform>(name, parent).
//
// Units: a node under a Canvas measures in canvas units (the reference resolution's), the
// canvas scales them to pixels. A root rectangle without a canvas measures in screen
// pixels and lays out against the screen. Screen space: pixels, origin lower-left, y up.
//
// The local position of Transform is not used for the placement (its z is ignored too);
// move interface elements by their anchored position. Placement is always relative to the
// parent: a rectangle moved to another parent (Instantiate under a list, say) keeps its
// anchors, pivot, anchored position and size delta, whatever worldPositionStays says.
class RectTransform : public Transform {
public:
    RectTransform() { _isRect = true; }
    ~RectTransform() override;

    glm::vec2 anchorMin() const { return _anchorMin; }
    void setAnchorMin(glm::vec2 anchor);
    glm::vec2 anchorMax() const { return _anchorMax; }
    void setAnchorMax(glm::vec2 anchor);
    // Both anchors at once.
    void setAnchors(glm::vec2 min, glm::vec2 max);
    glm::vec2 pivot() const { return _pivot; }
    void setPivot(glm::vec2 pivot);
    glm::vec2 anchoredPosition() const { return _anchoredPosition; }
    void setAnchoredPosition(glm::vec2 position);
    glm::vec2 sizeDelta() const { return _sizeDelta; }
    void setSizeDelta(glm::vec2 delta);

    // The corners' offsets from their anchors: lower-left corner from anchorMin, upper-right
    // corner from anchorMax. Setting one keeps the other corner where it is.
    glm::vec2 offsetMin() const { return _anchoredPosition - _sizeDelta * _pivot; }
    void setOffsetMin(glm::vec2 offset);
    glm::vec2 offsetMax() const {
        return _anchoredPosition + _sizeDelta * (glm::vec2(1.0f) - _pivot);
    }
    void setOffsetMax(glm::vec2 offset);
    // Stretches the node over its whole parent: anchors (0, 0)-(1, 1), zero offsets.
    void StretchToParent();

    // Width and height of the resolved rectangle; never negative.
    glm::vec2 size() const { return rect().size(); }
    // Gives the rectangle this size with its current anchors (negative values count as 0).
    void setSize(glm::vec2 size);
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The resolved rectangle in the node's own space: the pivot is at the origin.
    Rect rect() const;
    // Own space to screen pixels (x, y; z unused), including every ancestor's placement,
    // rotation and scale and the canvas scale. The renderer draws with this.
    const glm::mat4& localToScreenMatrix() const;
    const glm::mat4& screenToLocalMatrix() const;
    // The rectangle's corners in screen pixels: lower-left, upper-left, upper-right,
    // lower-right.
    std::array<glm::vec2, 4> screenCorners() const;
    // The smallest screen rectangle around the corners (the rectangle itself when nothing
    // above it rotates).
    PixelRect screenRect() const;
    // A screen point in the node's own space.
    glm::vec2 ScreenToLocalPoint(glm::vec2 screenPoint) const;
    // True when the screen point lies inside the rectangle (edges included).
    bool ContainsScreenPoint(glm::vec2 screenPoint) const;

    // The canvas this node is drawn by: the canvas on the root of its rectangle chain, or
    // nullptr when there is none.
    Canvas* canvas() const;
    // The parent when it is a rectangle as well, else nullptr.
    RectTransform* parentRect() const { return _rectParent; }

    // Internal to the toolkit: the cached placement, read and written by the layout and
    // canvas code.
    bool isStale() const { return _stale; }
    void MarkStale();
    // Resolves the cached placement if it is stale, without running pending layouts.
    void Resolve() const;
    // The same reads without running pending layouts (for the layout code itself).
    const Rect& resolvedRect() const {
        Resolve();
        return _rect;
    }
    const glm::mat4& resolvedLocalToScreen() const {
        Resolve();
        return _localToScreen;
    }
    const glm::mat4& resolvedScreenToLocal() const {
        Resolve();
        return _screenToLocal;
    }
    // Set by layout groups and size fitters on their own node: a change of this node's
    // size then asks for a relayout.
    void AddSizeWatcher() { ++_sizeWatchers; }
    void RemoveSizeWatcher() { _sizeWatchers = _sizeWatchers > 0 ? _sizeWatchers - 1 : 0; }
    bool watchesSize() const { return _sizeWatchers > 0; }
    glm::vec2 layoutSize() const { return _layoutSize; }
    void setLayoutSize(glm::vec2 size) const { _layoutSize = size; }
    void setHostedCanvas(Canvas* canvas);
    // The layout components of this node that are enabled and active, kept by the
    // components themselves (registered when enabled, dropped when disabled).
    void AddLayoutSource(LayoutSource* source);
    void RemoveLayoutSource(LayoutSource* source);
    void AddLayoutController(LayoutController* controller);
    void RemoveLayoutController(LayoutController* controller);
    const std::vector<LayoutSource*>& layoutSources() const { return _layoutSources; }
    const std::vector<LayoutController*>& layoutControllers() const { return _layoutControllers; }
    bool hasLayoutGroup() const;

protected:
    void OnLocalPoseChanged() override { MarkStale(); }
    void OnHierarchyChanged() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Changed();

    glm::vec2 _anchorMin{0.5f};
    glm::vec2 _anchorMax{0.5f};
    glm::vec2 _pivot{0.5f};
    glm::vec2 _anchoredPosition{0.0f};
    glm::vec2 _sizeDelta{100.0f, 100.0f};

    RectTransform* _rectParent = nullptr;
    Canvas* _hostedCanvas = nullptr;  // a canvas on this node's own object
    int _sizeWatchers = 0;
    std::vector<LayoutSource*> _layoutSources;
    std::vector<LayoutController*> _layoutControllers;

    mutable bool _stale = true;
    mutable Rect _rect;
    mutable glm::mat4 _localToScreen{1.0f};
    mutable glm::mat4 _screenToLocal{1.0f};
    mutable glm::vec2 _layoutSize{-1.0f};
};

// The transform as an interface rectangle, or nullptr: what a dynamic_cast says, at the
// cost of reading a flag.
inline RectTransform* AsRect(Transform* transform) {
    return transform && transform->isRect() ? static_cast<RectTransform*>(transform) : nullptr;
}
inline const RectTransform* AsRect(const Transform* transform) {
    return transform && transform->isRect() ? static_cast<const RectTransform*>(transform)
                                            : nullptr;
}

}  // namespace engine
