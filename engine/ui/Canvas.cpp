/*
 * Derives each canvas's scale and unit size from the current screen and gathers the graphics to
 * draw. One list of enabled canvases serves every scene; OnEnable and OnDisable maintain it, and
 * the static functions walk it. Scale results are cached against Screen::version() and draw lists
 * against UIChanges::structure(), so reads recompute only after a change.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/display/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIChanges.h"

namespace engine {

namespace {

// Enabled canvases of every scene, in enabling order.
std::vector<Canvas*>& Enabled() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

std::uint64_t& EnableCounter() {
    static std::uint64_t counter = 0;
    return counter;
}

// Adds a node's own graphics before its children's, so children draw on top. An inactive object,
// or a child that is not a rectangle, cuts off its whole subtree.
void Collect(const Transform& node, std::vector<Graphic*>& list) {
    if (!node.gameObject().activeInHierarchy()) {
        return;
    }
    for (Graphic* graphic : node.gameObject().GetComponents<Graphic>()) {
        if (graphic->isActiveAndEnabled()) {
            list.push_back(graphic);
        }
    }
    for (const Transform* child : node.children()) {
        if (AsRect(child)) {
            Collect(*child, list);
        }
    }
}

}  // namespace

// The list holds raw pointers, so none may outlive its canvas; erasing does nothing if OnDisable
// already removed it.
Canvas::~Canvas() {
    auto& list = Enabled();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void Canvas::setReferenceResolution(glm::vec2 resolution) {
    _referenceResolution = glm::max(resolution, glm::vec2(1.0f));
    Refresh(true);
}

void Canvas::setScaleMode(CanvasScaleMode mode) {
    _scaleMode = mode;
    Refresh(true);
}

void Canvas::setMatchWidthOrHeight(float match) {
    _match = std::clamp(match, 0.0f, 1.0f);
    Refresh(true);
}

void Canvas::setConstantScale(float scale) {
    // Refresh divides by the scale, so zero and negative values fall back to 1.
    _constantScale = scale > 0.0f ? scale : 1.0f;
    Refresh(true);
}

void Canvas::setSortingOrder(int order) {
    _sortingOrder = order;
    UIChanges::TouchStructure();
}

float Canvas::scaleFactor() const {
    Refresh(false);
    return _scaleFactor;
}

glm::vec2 Canvas::sizeInUnits() const {
    Refresh(false);
    return _size;
}

RectTransform& Canvas::rectTransform() const {
    // The cast is unchecked: call this only when the object's transform is a RectTransform.
    return static_cast<RectTransform&>(transform());
}

// Setters pass force because a changed setting does not move the screen version.
void Canvas::Refresh(bool force) const {
    if (!force && _screenVersion == Screen::version()) {
        return;
    }
    _screenVersion = Screen::version();
    const glm::vec2 screen(static_cast<float>(Screen::width()),
                           static_cast<float>(Screen::height()));
    const glm::vec2 ratio = screen / _referenceResolution;
    float scale = 1.0f;
    switch (_scaleMode) {
        case CanvasScaleMode::ConstantPixelSize:
            scale = _constantScale;
            break;
        case CanvasScaleMode::MatchWidthOrHeight:
            // With a 2160 x 1920 screen and the default reference the ratios are 2 and 1: match 0
            // gives 2, match 1 gives 1, and match 0.5 gives 2^0.5, about 1.41.
            scale = std::exp2(std::log2(ratio.x) * (1.0f - _match) + std::log2(ratio.y) * _match);
            break;
        case CanvasScaleMode::Expand:
            scale = std::min(ratio.x, ratio.y);
            break;
    }
    const glm::vec2 size = screen / scale;
    const bool changed = scale != _scaleFactor || size != _size;
    _scaleFactor = scale;
    _size = size;
    auto* rect = dynamic_cast<RectTransform*>(&transform());
    // A nested canvas still stores its scale and size, but its rectangle is left alone.
    if (!rect || rect->parentRect()) {
        return;
    }
    rect->setAnchors(glm::vec2(0.0f), glm::vec2(0.0f));
    rect->setPivot(glm::vec2(0.5f));
    rect->setSizeDelta(size);
    rect->setAnchoredPosition(size * 0.5f);
    // Going from 1080 x 1920 to 2160 x 3840 doubles the scale but keeps the size, so the setters
    // above receive the same values and the rectangle has to be marked explicitly.
    if (changed) {
        rect->MarkStale();
    }
}

const std::vector<Graphic*>& Canvas::graphicsInDrawOrder() const {
    if (_structureSeen != UIChanges::structure()) {
        _structureSeen = UIChanges::structure();
        _drawList.clear();
        Collect(transform(), _drawList);
    }
    return _drawList;
}

std::vector<Canvas*> Canvas::CanvasesInDrawOrder(const Scene& scene) {
    std::vector<Canvas*> found;
    for (Canvas* canvas : Enabled()) {
        auto* rect = AsRect(&canvas->transform());
        if (&canvas->scene() == &scene && rect && !rect->parentRect()) {
            found.push_back(canvas);
        }
    }
    std::stable_sort(found.begin(), found.end(), [](const Canvas* a, const Canvas* b) {
        if (a->_sortingOrder != b->_sortingOrder) {
            return a->_sortingOrder < b->_sortingOrder;
        }
        return a->_enableSequence < b->_enableSequence;
    });
    return found;
}

void Canvas::RefreshAll() {
    for (Canvas* canvas : Enabled()) {
        canvas->Refresh(false);
    }
}

void Canvas::Awake() {
    if (auto* rect = dynamic_cast<RectTransform*>(&transform())) {
        rect->setHostedCanvas(this);
    }
    Refresh(true);
}

void Canvas::OnEnable() {
    // Enabling again takes a new number, which puts the canvas on top of others with the same
    // sorting order.
    _enableSequence = ++EnableCounter();
    Enabled().push_back(this);
    UIChanges::TouchStructure();
}

void Canvas::OnDisable() {
    auto& list = Enabled();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    UIChanges::TouchStructure();
}

void Canvas::OnDestroy() {
    if (auto* rect = dynamic_cast<RectTransform*>(&transform())) {
        rect->setHostedCanvas(nullptr);
    }
}

}  // namespace engine
