#pragma once

#include <cstdint>
#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

// The tints a control gives its target graphic in each state (multiplied into its colour).
struct ColourBlock {
    glm::vec4 normal{1.0f};
    glm::vec4 pressed{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

// Base of the controls (Button, Toggle): the interactable flag, the tint transition of its
// target graphic (normal, pressed while a pointer holds it, disabled while it is not
// interactable), and the press bookkeeping. A control is interactable when its own flag is
// set and no CanvasGroup above forbids it. Tints change at once, without a fade. The
// target graphic is the first graphic on the control's object unless one is set. Derived
// controls that override the hooks call the base ones (LateUpdate follows canvas groups).
class Selectable : public Component, public PointerDownHandler, public PointerUpHandler {
public:
    bool interactable() const { return _interactable; }
    // The standard interactable flag; it does not end a press in progress.
    void setInteractable(bool interactable);
    // The flag and every canvas group above allow interaction.
    bool IsInteractable() const;

    Graphic* targetGraphic() const { return _targetGraphic.get(); }
    void setTargetGraphic(Graphic* graphic);
    const ColourBlock& colours() const { return _colours; }
    void setColours(const ColourBlock& colours);

    // A pointer holds the control down.
    bool isPressed() const { return _heldPointers > 0; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void RefreshTint();

private:
    bool _interactable = true;
    Ref<Graphic> _targetGraphic;
    ColourBlock _colours;
    int _heldPointers = 0;
    std::uint64_t _tintStamp = 0;
    // What the canvas groups above allowed when `UIChanges::groups()` last read this value;
    // groups change far less often than the interface does, and walking them is the cost.
    mutable std::uint64_t _groupsStamp = 0;
    mutable bool _groupsAllow = true;
};

}  // namespace engine
