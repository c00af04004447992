#pragma once

#include "engine/event/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine {

// An on/off control: a click while interactable flips it. Its checkmark graphic is
// enabled exactly while it is on. onValueChanged is raised after every change of isOn,
// from a click or from setIsOn; SetIsOnWithoutNotify changes it silently.
class Toggle : public Selectable, public PointerClickHandler {
public:
    bool isOn() const { return _isOn; }
    void setIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    Event& onValueChanged() { return _onValueChanged; }

    Graphic* graphic() const { return _graphic.get(); }
    void setGraphic(Graphic* checkmark);

    void OnPointerClick(PointerEventData& eventData) override;

private:
    void ShowCheckmark();

    bool _isOn = true;
    Ref<Graphic> _graphic;
    Event _onValueChanged;
};

}  // namespace engine
