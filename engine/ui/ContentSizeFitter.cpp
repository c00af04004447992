/*
 * Feeds the layout system from two sides: a fitter resizes its own node to the size asked for, and
 * a layout element supplies such sizes. Both register with their RectTransform while enabled and
 * mark it for rebuild on a change; on an object without one they do nothing.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"

namespace engine {

void ContentSizeFitter::SetDirty() {
    if (auto* rect = dynamic_cast<RectTransform*>(&transform())) {
        LayoutRebuilder::MarkLayoutForRebuild(*rect);
    }
}

void ContentSizeFitter::setFit(FitMode horizontal, FitMode vertical) {
    _fit[0] = horizontal;
    _fit[1] = vertical;
    SetDirty();
}

// Handles one axis per call. With PreferredSize across and Unconstrained down, a label asking for
// 240 units becomes 240 wide and keeps its height.
void ContentSizeFitter::SetLayout(Axis axis) {
    auto* rect = dynamic_cast<RectTransform*>(&transform());
    const FitMode fit = _fit[Index(axis)];
    if (!rect || fit == FitMode::Unconstrained) {
        return;
    }
    const float size = fit == FitMode::MinSize ? LayoutUtility::GetMinSize(*rect, axis)
                                               : LayoutUtility::GetPreferredSize(*rect, axis);
    rect->SetSizeWithCurrentAnchors(axis, size);
}

void ContentSizeFitter::OnEnable() {
    if (auto* rect = dynamic_cast<RectTransform*>(&transform())) {
        rect->AddLayoutController(this);
        rect->AddSizeWatcher();
        rect->setLayoutSize(glm::vec2(-1.0f));
    }
    SetDirty();
}

// Undoes each registration made in OnEnable, so the two must stay paired. The last fitted size is
// not put back here.
void ContentSizeFitter::OnDisable() {
    if (auto* rect = dynamic_cast<RectTransform*>(&transform())) {
        rect->RemoveLayoutController(this);
        rect->RemoveSizeWatcher();
    }
    SetDirty();
}

void LayoutElement::OnEnable() {
    if (auto* rect = dynamic_cast<RectTransform*>(&transform())) {
        rect->AddLayoutSource(this);
    }
    // Marked after the source is added, so the rebuild can count it; OnDisable likewise removes
    // the source first.
    SetDirty();
}

void LayoutElement::OnDisable() {
    if (auto* rect = dynamic_cast<RectTransform*>(&transform())) {
        rect->RemoveLayoutSource(this);
    }
    SetDirty();
}

void LayoutElement::SetDirty() {
    if (auto* rect = dynamic_cast<RectTransform*>(&transform())) {
        LayoutRebuilder::MarkLayoutForRebuild(*rect);
    }
}

void LayoutElement::setIgnoreLayout(bool ignore) {
    _ignoreLayout = ignore;
    SetDirty();
}

void LayoutElement::setMinSize(float width, float height) {
    _min = {width, height};
    SetDirty();
}

void LayoutElement::setPreferredSize(float width, float height) {
    _preferred = {width, height};
    SetDirty();
}

void LayoutElement::setFlexibleSize(float width, float height) {
    _flexible = {width, height};
    SetDirty();
}

}  // namespace engine
