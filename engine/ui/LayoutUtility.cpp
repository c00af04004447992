#include "engine/ui/LayoutUtility.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

namespace {

template <class Read>
float Combine(const RectTransform& rect, float fallback, Read read) {
    float best = fallback;
    int bestPriority = -1000000;
    for (LayoutSource* source : rect.gameObject().GetComponents<LayoutSource>()) {
        auto* component = dynamic_cast<Component*>(source);
        if (component && !component->isActiveAndEnabled()) {
            continue;
        }
        const float value = read(*source);
        if (value < 0.0f) {
            continue;
        }
        const int priority = source->layoutPriority();
        if (priority > bestPriority) {
            best = value;
            bestPriority = priority;
        } else if (priority == bestPriority) {
            best = std::max(best, value);
        }
    }
    return best;
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, Axis axis) {
    return Combine(rect, 0.0f, [axis](const LayoutSource& s) { return s.minSize(axis); });
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, Axis axis) {
    const float preferred =
        Combine(rect, 0.0f, [axis](const LayoutSource& s) { return s.preferredSize(axis); });
    return std::max(GetMinSize(rect, axis), preferred);
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, Axis axis) {
    return Combine(rect, 0.0f, [axis](const LayoutSource& s) { return s.flexibleSize(axis); });
}

bool LayoutUtility::IgnoresLayout(const RectTransform& rect) {
    for (LayoutSource* source : rect.gameObject().GetComponents<LayoutSource>()) {
        auto* component = dynamic_cast<Component*>(source);
        if ((!component || component->isActiveAndEnabled()) && source->ignoreLayout()) {
            return true;
        }
    }
    return false;
}

}  // namespace engine
