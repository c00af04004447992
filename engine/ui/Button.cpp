/*
 * Turns a click on an interactable control into an event: a button just raises its own, while a
 * toggle first flips its state and checkmark, so listeners already see the new value.
 */
#include "engine/ui/Button.h"

#include "engine/ui/Toggle.h"

namespace engine {

void Button::OnPointerClick(PointerEventData& /*eventData*/) {
    if (IsInteractable()) {
        _onClick.Raise();
    }
}

void Toggle::setIsOn(bool on) {
    // Setting the current value again raises nothing, so a listener may set it back without
    // looping.
    if (on == _isOn) {
        return;
    }
    SetIsOnWithoutNotify(on);
    _onValueChanged.Raise();
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    _isOn = on;
    ShowCheckmark();
}

void Toggle::setGraphic(Graphic* checkmark) {
    _graphic = checkmark;
    ShowCheckmark();
}

void Toggle::ShowCheckmark() {
    if (Graphic* checkmark = _graphic.get()) {
        checkmark->setEnabled(_isOn);
    }
}

void Toggle::OnPointerClick(PointerEventData& /*eventData*/) {
    if (IsInteractable()) {
        setIsOn(!_isOn);
    }
}

}  // namespace engine
