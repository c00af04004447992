#pragma once

#include "engine/event/Event.h"
#include "engine/ui/Button.h"

namespace game {

// A button that also reports the moment it goes down and the moment it comes up, so that
// holding it can keep buying (UIHoldToBuyItem). It keeps the standard button's look,
// interactable flag and click event.
//
// Dragging off a held button reports up and dragging back on reports down again, any
// number of times within one touch; every release reports up, also when no down was
// reported (a press on a button that is not interactable).
class PressAndHoldButton : public engine::Button, public engine::DragHandler {
public:
    class ButtonDownEvent : public engine::Event {};
    class ButtonUpEvent : public engine::Event {};

    ButtonDownEvent& onDown() { return _onDown; }
    void setOnDown(ButtonDownEvent event) { _onDown = std::move(event); }
    ButtonUpEvent& onUp() { return _onUp; }
    void setOnUp(ButtonUpEvent event) { _onUp = std::move(event); }

    // Between a reported down and the next reported up. Not reset when the object is
    // disabled.
    bool isCurrentlyDown() const { return _isCurrentlyDown; }

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;

    // Report down or up from code, as a press or a release would.
    void SendDown();
    void SendUp();
    // Sets the standard interactable flag; disabling a held button reports up.
    void SetInteractable(bool value);

private:
    ButtonDownEvent _onDown;
    ButtonUpEvent _onUp;
    bool _isCurrentlyDown = false;
};

}  // namespace game
