/*
 * Holds the colour, tint and hit flag of an interface graphic and works out what the objects above
 * it impose: group alpha, hit blocking and clipping. Changes are reported through UIChanges, whose
 * stamps tell the two caches when they are stale. inherited() walks the ancestors and keeps the
 * mask list; clip() intersects those masks and is redone more often, since it also depends on
 * placement. drawTint() and Raycast() are const but may refill these caches.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIChanges.h"

namespace engine {

namespace {

// Areas that do not meet give a zero size, not a negative one: spans 0 to 10 and 20 to 30 give x0
// = 20 and x1 = max(20, 10) = 20, so width 0.
PixelRect Intersect(const PixelRect& a, const PixelRect& b) {
    const float x0 = std::max(a.x, b.x);
    const float y0 = std::max(a.y, b.y);
    const float x1 = std::max(x0, std::min(a.x + a.width, b.x + b.width));
    const float y1 = std::max(y0, std::min(a.y + a.height, b.y + b.height));
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

void Graphic::Changed() {
    UIChanges::Touch();
}

void Graphic::setColour(glm::vec4 colour) {
    if (colour != _colour) {
        _colour = colour;
        Changed();
    }
}

void Graphic::setAlpha(float alpha) {
    glm::vec4 colour = _colour;
    colour.a = alpha;
    setColour(colour);
}

void Graphic::setRaycastTarget(bool target) {
    _raycastTarget = target;
    Changed();
}

void Graphic::setTint(glm::vec4 tint) {
    if (tint != _tint) {
        _tint = tint;
        Changed();
    }
}

RectTransform* Graphic::rectTransform() const {
    // A separate flag is needed because nullptr is also a valid result worth remembering.
    if (!_rectLooked) {
        _rect = dynamic_cast<RectTransform*>(&transform());
        _rectLooked = true;
    }
    return _rect;
}

const Graphic::Inherited& Graphic::inherited() const {
    if (_inherited.stamp == UIChanges::groups()) {
        return _inherited;
    }
    // The cache is refilled in place, so each value is reset first. Clearing clipStamp drops the
    // clip made from the old mask list.
    Inherited& found = _inherited;
    found.alpha = 1.0f;
    found.blocksRaycasts = true;
    found.masks.clear();
    found.clipStamp = 0;
    bool groupsDone = false;
    // One group and one mask per object at most are looked at (the first of each).
    for (const Transform* node = &transform(); node; node = node->parent()) {
        const GameObject& object = node->gameObject();
        if (!groupsDone) {
            const CanvasGroup* group = object.GetComponent<CanvasGroup>();
            if (group && group->isActiveAndEnabled()) {
                found.alpha *= group->alpha();
                found.blocksRaycasts = found.blocksRaycasts && group->blocksRaycasts();
                // Stops only the search for groups; masks further up still clip. Alphas 0.5 and
                // 0.5 give 0.25, but 0.5 if the nearer group ignores its parents.
                groupsDone = group->ignoreParentGroups();
            }
        }
        const RectMask* mask = object.GetComponent<RectMask>();
        const auto* rect = AsRect(node);
        if (mask && rect && mask->isActiveAndEnabled()) {
            found.masks.push_back(rect);
        }
    }
    found.stamp = UIChanges::groups();
    return found;
}

const std::optional<PixelRect>& Graphic::clip() const {
    const Inherited& from = inherited();
    if (from.clipStamp != UIChanges::any()) {
        // Pending layout may still move the masks, so it runs before their rectangles are read.
        LayoutRebuilder::BringUpToDate();
        std::optional<PixelRect> clip;
        for (const RectTransform* mask : from.masks) {
            const PixelRect area = mask->screenRect();
            clip = clip ? Intersect(*clip, area) : area;
        }
        _inherited.clip = clip;
        // Read after the layout pass, so changes made by that pass do not make this clip stale at
        // once.
        _inherited.clipStamp = UIChanges::any();
    }
    return _inherited.clip;
}

glm::vec4 Graphic::drawTint() const {
    glm::vec4 tint = _tint;
    tint.a *= inherited().alpha;
    return tint;
}

std::optional<PixelRect> Graphic::clipRect() const {
    return clip();
}

bool Graphic::Raycast(glm::vec2 screenPoint) const {
    if (!_raycastTarget || !isActiveAndEnabled()) {
        return false;
    }
    const RectTransform* rect = rectTransform();
    if (!rect) {
        return false;
    }
    // The cheap test first: most graphics are not under the point.
    const glm::vec2 local =
        glm::vec2(rect->resolvedScreenToLocal() * glm::vec4(screenPoint, 0.0f, 1.0f));
    if (!rect->resolvedRect().Contains(local) || !inherited().blocksRaycasts) {
        return false;
    }
    // The clip is in screen space, so it is tested with the original point, not the local one.
    const std::optional<PixelRect>& area = clip();
    return !area || area->Contains(screenPoint);
}

void Graphic::OnEnable() {
    UIChanges::TouchStructure();
}

void Graphic::OnDisable() {
    UIChanges::TouchStructure();
}

}  // namespace engine
