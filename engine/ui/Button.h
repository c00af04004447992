#pragma once

#include "engine/event/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A control that raises onClick when it is clicked (pressed and released on it) while it
// is interactable.
class Button : public Selectable, public PointerClickHandler {
public:
    Event& onClick() { return _onClick; }

    void OnPointerClick(PointerEventData& eventData) override;

private:
    Event _onClick;
};

}  // namespace engine
