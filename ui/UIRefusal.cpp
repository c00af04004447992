/*
 * Turns a press on a control that is not interactable into a timed shake and a fading message. The
 * press sets _age to zero, Update advances it and derives both effects from it, and Settle puts it
 * back to -1, which means idle. A press while one is running restarts the clock.
 */
#include "ui/UIRefusal.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Selectable.h"

namespace game {

void UIRefusal::Awake() {
    if (message) {
        _messageColour = message->colour();
    }
    ShowMessage(false);
}

void UIRefusal::ShowMessage(bool shown) {
    engine::GameObject* root =
        messageRoot ? messageRoot.get() : (message ? &message->gameObject() : nullptr);
    if (root && root->activeSelf() != shown) {
        root->SetActive(shown);
    }
}

void UIRefusal::OnPointerDown(engine::PointerEventData& /*eventData*/) {
    const auto* control = gameObject().GetComponent<engine::Selectable>();
    if (!control || control->IsInteractable()) {
        return;
    }
    // Read only once: a second press during a shake would otherwise take the displaced position as
    // the resting place.
    if (shaken && !_restKnown) {
        _rest = shaken->anchoredPosition();
        _restKnown = true;
    }
    _age = 0.0f;
    if (message) {
        message->setText(reason);
        message->setColour(_messageColour);
    }
    ShowMessage(true);
}

void UIRefusal::Settle() {
    _age = -1.0f;
    if (shaken && _restKnown) {
        shaken->setAnchoredPosition(_rest);
    }
    ShowMessage(false);
}

void UIRefusal::Update() {
    if (_age < 0.0f) {
        return;
    }
    _age += engine::Time::unscaledDeltaTime();
    if (_age >= MessageSeconds) {
        Settle();
        return;
    }
    if (shaken && _restKnown) {
        const float t = _age / ShakeSeconds;
        // Three sine swings that shrink linearly to nothing: at t = 0.25 the offset is 14 * 0.75 *
        // -1 = -10.5.
        const float x =
            t < 1.0f ? ShakeDistance * (1.0f - t) * std::sin(t * 6.2831853f * 3.0f) : 0.0f;
        shaken->setAnchoredPosition(_rest + glm::vec2(x, 0.0f));
    }
    if (message) {
        // Fades over its last third.
        const float fade = std::min(1.0f, 3.0f * (1.0f - _age / MessageSeconds));
        glm::vec4 colour = _messageColour;
        colour.a *= fade;
        message->setColour(colour);
    }
}

}  // namespace game
