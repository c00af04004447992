/*
 * Turns anchors, pivot, anchored position and size delta into a rectangle and a pair of matrices,
 * computed on demand and cached. The basic setters store a value and mark the node and the
 * rectangles below it stale; those that can change its size also queue a layout rebuild. Public
 * placement reads run pending layouts first and then Resolve, which brings the parent up to date
 * before computing the node itself.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/UIChanges.h"

namespace engine {

RectTransform::~RectTransform() {
    UIChanges::TouchStructure();
}

// Used for anchors and size delta, which enter the size in Resolve. Pivot and anchored position
// only move the rectangle, so their setters call MarkStale alone.
void RectTransform::Changed() {
    MarkStale();
    LayoutRebuilder::MarkLayoutForRebuild(*this);
}

void RectTransform::setAnchorMin(glm::vec2 anchor) {
    if (anchor != _anchorMin) {
        _anchorMin = anchor;
        Changed();
    }
}

void RectTransform::setAnchorMax(glm::vec2 anchor) {
    if (anchor != _anchorMax) {
        _anchorMax = anchor;
        Changed();
    }
}

void RectTransform::setAnchors(glm::vec2 min, glm::vec2 max) {
    setAnchorMin(min);
    setAnchorMax(max);
}

void RectTransform::setPivot(glm::vec2 pivot) {
    if (pivot != _pivot) {
        _pivot = pivot;
        MarkStale();
    }
}

void RectTransform::setAnchoredPosition(glm::vec2 position) {
    if (position != _anchoredPosition) {
        _anchoredPosition = position;
        MarkStale();
    }
}

void RectTransform::setSizeDelta(glm::vec2 delta) {
    if (delta != _sizeDelta) {
        _sizeDelta = delta;
        Changed();
    }
}

// The size gives up the change and the position takes the share on the far side of the pivot,
// which holds the upper-right corner still. With pivot 0.5, size delta 100 and position 0, going
// from -50 to -30 gives size delta 80 and position 10; offsetMax is still 50.
void RectTransform::setOffsetMin(glm::vec2 offset) {
    const glm::vec2 change = offset - offsetMin();
    setSizeDelta(_sizeDelta - change);
    setAnchoredPosition(_anchoredPosition + change * (glm::vec2(1.0f) - _pivot));
}

// Mirror of setOffsetMin: the position moves by the pivot's share of the change, so a pivot of 0
// leaves it alone.
void RectTransform::setOffsetMax(glm::vec2 offset) {
    const glm::vec2 change = offset - offsetMax();
    setSizeDelta(_sizeDelta + change);
    setAnchoredPosition(_anchoredPosition + change * _pivot);
}

void RectTransform::StretchToParent() {
    setAnchors(glm::vec2(0.0f), glm::vec2(1.0f));
    setSizeDelta(glm::vec2(0.0f));
    setAnchoredPosition(glm::vec2(0.0f));
}

void RectTransform::setSize(glm::vec2 size) {
    SetSizeWithCurrentAnchors(Axis::Horizontal, size.x);
    SetSizeWithCurrentAnchors(Axis::Vertical, size.y);
}

// Solves Resolve's size formula for the size delta: in a parent 400 wide with anchors 0.25 and
// 0.75, a width of 300 needs 300 - 400 * 0.5 = 100. With equal anchors the parent's size drops
// out, so it is not looked up.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = Index(axis);
    float parentSize = 0.0f;
    if (_anchorMin[i] != _anchorMax[i]) {
        if (_rectParent) {
            // Resolve instead of rect(), so this read does not itself run pending rebuilds.
            _rectParent->Resolve();
            parentSize = _rectParent->_rect.size()[i];
        } else if (_hostedCanvas) {
            parentSize = _hostedCanvas->sizeInUnits()[i];
        } else {
            parentSize = static_cast<float>(i == 0 ? Screen::width() : Screen::height());
        }
    }
    glm::vec2 delta = _sizeDelta;
    delta[i] = std::max(size, 0.0f) - parentSize * (_anchorMax[i] - _anchorMin[i]);
    setSizeDelta(delta);
}

void RectTransform::MarkStale() {
    // The shortcut depends on Resolve freshening the parent before it clears a node's own flag.
    if (_stale) {
        // Stale nodes only have stale descendants: nothing below needs a visit.
        UIChanges::Touch();
        return;
    }
    _stale = true;
    UIChanges::Touch();
    // Reached only when a fresh node turns stale, so a watched node is reported once until its
    // next Resolve.
    if (_sizeWatchers > 0) {
        LayoutRebuilder::WatchSize(*this);
    }
    for (Transform* child : children()) {
        // A plain Transform child ends the walk: a rectangle below it has no _rectParent and does
        // not depend on this placement.
        if (auto* rect = AsRect(child)) {
            rect->MarkStale();
        }
    }
}

void RectTransform::Resolve() const {
    if (!_stale) {
        return;
    }
    Rect parent;
    glm::mat4 parentToScreen(1.0f);
    // A rectangle parent wins over a canvas hosted on this node, in line with canvas(), which
    // reads only the topmost node's canvas.
    if (_rectParent) {
        _rectParent->Resolve();
        parent = _rectParent->_rect;
        parentToScreen = _rectParent->_localToScreen;
    } else if (_hostedCanvas) {
        const glm::vec2 units = _hostedCanvas->sizeInUnits();
        parent = {0.0f, 0.0f, units.x, units.y};
        const float scale = _hostedCanvas->scaleFactor();
        parentToScreen = glm::scale(glm::mat4(1.0f), glm::vec3(scale, scale, 1.0f));
    } else {
        parent = {0.0f, 0.0f, static_cast<float>(Screen::width()),
                  static_cast<float>(Screen::height())};
    }
    // In a parent 400 wide with anchors 0.25 and 0.75, a size delta of -50 gives a width of 150;
    // -250 would give -50 and is held at 0.
    const glm::vec2 size =
        glm::max((_anchorMax - _anchorMin) * parent.size() + _sizeDelta, glm::vec2(0.0f));
    // The parent's rectangle starts at minus its pivot share, hence parent.min(): 400 wide with
    // pivot 0.5 starts at -200, and anchors 0.25 and 0.75 with an own pivot of 0.5 put the
    // reference at 0.
    const glm::vec2 reference =
        parent.min() + (_anchorMin + (_anchorMax - _anchorMin) * _pivot) * parent.size();
    const glm::vec2 pivotPosition = reference + _anchoredPosition;
    _rect = {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
    // Applied right to left: scale and rotation act while the pivot is still the origin, then the
    // node moves into the parent's space.
    _localToScreen = parentToScreen *
                     glm::translate(glm::mat4(1.0f), glm::vec3(pivotPosition, 0.0f)) *
                     glm::mat4_cast(localRotation()) * glm::scale(glm::mat4(1.0f), localScale());
    // Only the plane matters for picking: invert the 2D part, so a zero scale (a panel
    // shrunk away) gives a matrix that maps everything far outside instead of NaNs.
    glm::mat3 plane(glm::vec3(_localToScreen[0].x, _localToScreen[0].y, 0.0f),
                    glm::vec3(_localToScreen[1].x, _localToScreen[1].y, 0.0f),
                    glm::vec3(_localToScreen[3].x, _localToScreen[3].y, 1.0f));
    const float determinant = glm::determinant(plane);
    if (std::abs(determinant) > 1e-12f) {
        const glm::mat3 inverse = glm::inverse(plane);
        _screenToLocal = glm::mat4(1.0f);
        _screenToLocal[0] = glm::vec4(inverse[0].x, inverse[0].y, 0.0f, 0.0f);
        _screenToLocal[1] = glm::vec4(inverse[1].x, inverse[1].y, 0.0f, 0.0f);
        // The third column of the 2D inverse is its translation, which belongs in column 3 of the
        // 4x4 matrix.
        _screenToLocal[3] = glm::vec4(inverse[2].x, inverse[2].y, 0.0f, 1.0f);
    } else {
        _screenToLocal = glm::mat4(0.0f);
        // Every screen point maps to (1e30, 1e30), so Contains fails for a collapsed node.
        _screenToLocal[3] = glm::vec4(1e30f, 1e30f, 0.0f, 1.0f);
    }
    _stale = false;
}

Rect RectTransform::rect() const {
    LayoutRebuilder::BringUpToDate();
    Resolve();
    return _rect;
}

// The reference points into the cache, so a later Resolve can change what it shows; copy the
// matrix to keep it.
const glm::mat4& RectTransform::localToScreenMatrix() const {
    LayoutRebuilder::BringUpToDate();
    Resolve();
    return _localToScreen;
}

const glm::mat4& RectTransform::screenToLocalMatrix() const {
    LayoutRebuilder::BringUpToDate();
    Resolve();
    return _screenToLocal;
}

std::array<glm::vec2, 4> RectTransform::screenCorners() const {
    const Rect r = rect();
    // The rect() call above has already refreshed this matrix along with the rectangle.
    const glm::mat4& m = _localToScreen;
    auto at = [&m](float x, float y) { return glm::vec2(m * glm::vec4(x, y, 0.0f, 1.0f)); };
    return {at(r.x, r.y), at(r.x, r.y + r.height), at(r.x + r.width, r.y + r.height),
            at(r.x + r.width, r.y)};
}

PixelRect RectTransform::screenRect() const {
    const auto corners = screenCorners();
    glm::vec2 low = corners[0];
    glm::vec2 high = corners[0];
    for (const glm::vec2& corner : corners) {
        low = glm::min(low, corner);
        high = glm::max(high, corner);
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

glm::vec2 RectTransform::ScreenToLocalPoint(glm::vec2 screenPoint) const {
    return glm::vec2(screenToLocalMatrix() * glm::vec4(screenPoint, 0.0f, 1.0f));
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screenPoint) const {
    const glm::vec2 local = ScreenToLocalPoint(screenPoint);
    // ScreenToLocalPoint has just resolved the node, so _rect can be read directly here.
    return _rect.Contains(local);
}

Canvas* RectTransform::canvas() const {
    const RectTransform* node = this;
    while (node->_rectParent) {
        node = node->_rectParent;
    }
    return node->_hostedCanvas;
}

void RectTransform::setHostedCanvas(Canvas* canvas) {
    _hostedCanvas = canvas;
    MarkStale();
    UIChanges::TouchStructure();
}

// Registering twice has no effect, and one removal is enough. The list holds bare pointers, so a
// source must be removed before it is destroyed.
void RectTransform::AddLayoutSource(LayoutSource* source) {
    if (std::find(_layoutSources.begin(), _layoutSources.end(), source) == _layoutSources.end()) {
        _layoutSources.push_back(source);
    }
}

void RectTransform::RemoveLayoutSource(LayoutSource* source) {
    _layoutSources.erase(std::remove(_layoutSources.begin(), _layoutSources.end(), source),
                         _layoutSources.end());
}

void RectTransform::AddLayoutController(LayoutController* controller) {
    if (std::find(_layoutControllers.begin(), _layoutControllers.end(), controller) ==
        _layoutControllers.end()) {
        _layoutControllers.push_back(controller);
    }
}

void RectTransform::RemoveLayoutController(LayoutController* controller) {
    _layoutControllers.erase(
        std::remove(_layoutControllers.begin(), _layoutControllers.end(), controller),
        _layoutControllers.end());
}

bool RectTransform::hasLayoutGroup() const {
    for (const LayoutController* controller : _layoutControllers) {
        if (controller->isGroup()) {
            return true;
        }
    }
    return false;
}

void RectTransform::OnHierarchyChanged() {
    RectTransform* before = _rectParent;
    _rectParent = dynamic_cast<RectTransform*>(parent());
    // The old parent's layout has lost a child and needs its own rebuild; the call at the end
    // covers the new place.
    if (before && before != _rectParent) {
        LayoutRebuilder::MarkLayoutForRebuild(*before);
    }
    MarkStale();
    UIChanges::TouchStructure();
    LayoutRebuilder::MarkLayoutForRebuild(*this);
}

// No MarkStale here or in OnDisable: the enabled state is not part of the placement formula.
void RectTransform::OnEnable() {
    UIChanges::TouchStructure();
    LayoutRebuilder::MarkLayoutForRebuild(*this);
}

void RectTransform::OnDisable() {
    UIChanges::TouchStructure();
    LayoutRebuilder::MarkLayoutForRebuild(*this);
}

}  // namespace engine
