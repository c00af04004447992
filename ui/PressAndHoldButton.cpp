/*
 * Turns presses, drags and calls from code into down and up reports, with _isCurrentlyDown
 * remembering the last one. Each path raises its event before changing the flag, so a listener
 * that reads it during the event still sees the previous state.
 */
#include "ui/PressAndHoldButton.h"

#include "engine/ui/RectTransformUtility.h"

namespace game {

void PressAndHoldButton::OnPointerDown(engine::PointerEventData& eventData) {
    Button::OnPointerDown(eventData);
    if (interactable()) {
        _onDown.Raise();
        _isCurrentlyDown = true;
    }
}

void PressAndHoldButton::OnPointerUp(engine::PointerEventData& eventData) {
    Button::OnPointerUp(eventData);
    _onUp.Raise();
    _isCurrentlyDown = false;
}

void PressAndHoldButton::OnDrag(engine::PointerEventData& eventData) {
    const auto* rect = dynamic_cast<const engine::RectTransform*>(&transform());
    if (!rect) {
        return;
    }
    const bool inside =
        engine::RectTransformUtility::RectangleContainsScreenPoint(*rect, eventData.position);
    // Only crossing the edge reports; moves that stay on one side match the flag and do nothing.
    if (inside && !_isCurrentlyDown) {
        _onDown.Raise();
        _isCurrentlyDown = true;
    } else if (!inside && _isCurrentlyDown) {
        _onUp.Raise();
        _isCurrentlyDown = false;
    }
}

void PressAndHoldButton::SendDown() {
    _onDown.Raise();
    _isCurrentlyDown = true;
}

void PressAndHoldButton::SendUp() {
    _onUp.Raise();
    _isCurrentlyDown = false;
}

void PressAndHoldButton::SetInteractable(bool value) {
    setInteractable(value);
    // A listener that repeats while held could otherwise go on after the button is disabled.
    if (!value && _isCurrentlyDown) {
        _onUp.Raise();
        _isCurrentlyDown = false;
    }
}

}  // namespace game
