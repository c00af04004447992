/*
 * Each LateUpdate decides whether the marker shows and, if it does, lays it over the target in the
 * parent's local space. Visibility goes through the graphic's enabled flag, so this component
 * keeps running and can bring the marker back. Pulse drives position, size and alpha, while
 * Pointer drives position alone.
 */
#include "ui/UIHintMarker.h"

#include <cmath>

#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

namespace game {

void UIHintMarker::Start() {
    scene().SkipIfNeverDrawn(*this);
}

void UIHintMarker::LateUpdate() {
    engine::Graphic* look = graphic.get();
    auto* self = dynamic_cast<engine::RectTransform*>(&transform());
    auto* parent = self ? dynamic_cast<engine::RectTransform*>(self->parent()) : nullptr;
    if (!look || !self || !parent) {
        return;
    }
    const engine::GameObject* shownHint = hint.get();
    _showing = target && shownHint && shownHint->activeInHierarchy() &&
               shownHint->transform().localScale().x > 0.5f && (!shownWhen || shownWhen());
    if (look->enabled() != _showing) {
        look->setEnabled(_showing);
    }
    if (!_showing) {
        return;
    }
    const engine::PixelRect box = target->screenRect();
    const glm::vec2 low = parent->ScreenToLocalPoint(box.min());
    const glm::vec2 high = parent->ScreenToLocalPoint(box.max());
    const glm::vec2 middle = (low + high) * 0.5f;
    // Runs from 0 to 1 once per pulse: at 2 s, 2 * 1.2 = 2.4 gives 0.4.
    const float phase = static_cast<float>(std::fmod(engine::Time::time() * PulsesPerSecond, 1.0));
    if (kind == Kind::Pulse) {
        // Grows out from the control and fades as it goes.
        self->setAnchoredPosition(middle);
        // Doubled because the ring grows on both sides: phase 0.5 adds 36 units to width and
        // height.
        self->setSizeDelta(high - low + glm::vec2(2.0f * PulseGrowth * phase));
        glm::vec4 colour = look->colour();
        colour.a = 0.9f * (1.0f - phase);
        look->setColour(colour);
    } else {
        // Normalising a zero offset would give NaN, so the hand then rests on the middle without
        // bobbing.
        const glm::vec2 towards =
            glm::length(offset) > 0.0f ? -glm::normalize(offset) : glm::vec2(0.0f);
        const float bob = BobDistance * std::sin(phase * 6.2831853f);
        self->setAnchoredPosition(middle + offset + towards * bob);
    }
}

}  // namespace game
