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
    return dynamic_cast<RectTransform*>(&transform());
}

const Graphic::Inherited& Graphic::inherited() const {
    if (_inherited.stamp == UIChanges::any()) {
        return _inherited;
    }
    LayoutRebuilder::BringUpToDate();
    Inherited found;
    bool groupsDone = false;
    for (const Transform* node = &transform(); node; node = node->parent()) {
        const GameObject& object = node->gameObject();
        if (!groupsDone) {
            for (const CanvasGroup* group : object.GetComponents<CanvasGroup>()) {
                if (!group->isActiveAndEnabled()) {
                    continue;
                }
                found.alpha *= group->alpha();
                found.blocksRaycasts = found.blocksRaycasts && group->blocksRaycasts();
                if (group->ignoreParentGroups()) {
                    groupsDone = true;
                    break;
                }
            }
        }
        for (const RectMask* mask : object.GetComponents<RectMask>()) {
            const auto* rect = dynamic_cast<const RectTransform*>(node);
            if (mask->isActiveAndEnabled() && rect) {
                const PixelRect area = rect->screenRect();
                found.clip = found.clip ? Intersect(*found.clip, area) : area;
            }
        }
    }
    found.stamp = UIChanges::any();
    _inherited = found;
    return _inherited;
}

glm::vec4 Graphic::drawTint() const {
    glm::vec4 tint = _tint;
    tint.a *= inherited().alpha;
    return tint;
}

std::optional<PixelRect> Graphic::clipRect() const {
    return inherited().clip;
}

bool Graphic::Raycast(glm::vec2 screenPoint) const {
    if (!_raycastTarget || !isActiveAndEnabled()) {
        return false;
    }
    const RectTransform* rect = rectTransform();
    if (!rect) {
        return false;
    }
    const Inherited& from = inherited();
    if (!from.blocksRaycasts || (from.clip && !from.clip->Contains(screenPoint))) {
        return false;
    }
    const glm::vec2 local =
        glm::vec2(rect->resolvedScreenToLocal() * glm::vec4(screenPoint, 0.0f, 1.0f));
    return rect->resolvedRect().Contains(local);
}

void Graphic::OnEnable() {
    UIChanges::TouchStructure();
}

void Graphic::OnDisable() {
    UIChanges::TouchStructure();
}

}  // namespace engine
