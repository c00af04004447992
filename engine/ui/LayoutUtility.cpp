/*
 * Picks a node's min, preferred and flexible sizes by walking its layout sources and keeping the
 * best value seen with its priority. Combine does this for one value per walk, GetSizes for three
 * at once, and both must follow the same selection rules or the two routes would disagree. Nothing
 * is kept between calls.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

namespace {

// A negative reading means no opinion and is skipped before its priority counts. With readings 50
// at priority 0, -1 at priority 1 and 80 at priority 0, the first sets 50, the second is passed
// over and the tie raises the result to 80.
template <class Read>
float Combine(const RectTransform& rect, float fallback, Read read) {
    float best = fallback;
    int bestPriority = -1000000;
    for (const LayoutSource* source : rect.layoutSources()) {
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
    // Min and preferred can come from different sources, so a min of 120 beside a preferred of 80
    // gives 120.
    return std::max(GetMinSize(rect, axis), preferred);
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, Axis axis) {
    return Combine(rect, 0.0f, [axis](const LayoutSource& s) { return s.flexibleSize(axis); });
}

void LayoutUtility::GetSizes(const RectTransform& rect, Axis axis, float& min, float& preferred,
                             float& flexible) {
    // Each value tracks its own winning priority, so one source can decide the min and another the
    // flexible size.
    struct Best {
        float value;
        int priority = -1000000;
        void Offer(float candidate, int from) {
            if (candidate < 0.0f) {
                return;
            }
            if (from > priority) {
                value = candidate;
                priority = from;
            } else if (from == priority) {
                value = std::max(value, candidate);
            }
        }
    };
    Best low{0.0f};
    Best wanted{0.0f};
    Best share{0.0f};
    for (const LayoutSource* source : rect.layoutSources()) {
        const int priority = source->layoutPriority();
        low.Offer(source->minSize(axis), priority);
        wanted.Offer(source->preferredSize(axis), priority);
        share.Offer(source->flexibleSize(axis), priority);
    }
    min = low.value;
    preferred = std::max(low.value, wanted.value);
    flexible = share.value;
}

bool LayoutUtility::IgnoresLayout(const RectTransform& rect) {
    for (const LayoutSource* source : rect.layoutSources()) {
        if (source->ignoreLayout()) {
            return true;
        }
    }
    return false;
}

}  // namespace engine
