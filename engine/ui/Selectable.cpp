/*
 * Keeps a control's tint in step with its state. Setters, pointer events, enabling and LateUpdate
 * lead to RefreshTint, which asks IsInteractable and the count of held pointers which colour
 * applies.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIChanges.h"

namespace engine {

void Selectable::setInteractable(bool interactable) {
    if (interactable != _interactable) {
        _interactable = interactable;
        UIChanges::Touch();
        RefreshTint();
    }
}

bool Selectable::IsInteractable() const {
    if (!_interactable) {
        return false;
    }
    // The canvas groups are asked again only after the groups counter has moved.
    if (_groupsStamp != UIChanges::groups()) {
        _groupsAllow = CanvasGroup::AllowsInteraction(*this);
        _groupsStamp = UIChanges::groups();
    }
    return _groupsAllow;
}

void Selectable::setTargetGraphic(Graphic* graphic) {
    _targetGraphic = graphic;
    RefreshTint();
}

void Selectable::setColours(const ColourBlock& colours) {
    _colours = colours;
    RefreshTint();
}

void Selectable::OnPointerDown(PointerEventData& /*eventData*/) {
    // A count, not a flag: with two fingers down, the control stays pressed until both lift.
    ++_heldPointers;
    RefreshTint();
}

void Selectable::OnPointerUp(PointerEventData& /*eventData*/) {
    // OnDisable may have zeroed the count before this up arrives; going to -1 would hide the next
    // press.
    if (_heldPointers > 0) {
        --_heldPointers;
    }
    RefreshTint();
}

void Selectable::Awake() {
    if (!_targetGraphic) {
        _targetGraphic = gameObject().GetComponent<Graphic>();
    }
}

void Selectable::OnEnable() {
    RefreshTint();
}

void Selectable::OnDisable() {
    _heldPointers = 0;
    if (Graphic* graphic = _targetGraphic.get()) {
        // Set directly, since RefreshTint could pick the disabled colour.
        graphic->setTint(_colours.normal);
    }
}

// Canvas groups can change interactability from above; follow them once per change. The
// tint is only the look, so a scene that is never drawn leaves it as it is.
void Selectable::LateUpdate() {
    if (_tintStamp != UIChanges::any() && scene().drawn()) {
        RefreshTint();
    }
}

void Selectable::RefreshTint() {
    // Stamped before the early return too, so a control without a graphic does not search again
    // until something changes.
    _tintStamp = UIChanges::any();
    if (!_targetGraphic) {
        _targetGraphic = gameObject().GetComponent<Graphic>();  // added after the control
    }
    Graphic* graphic = _targetGraphic.get();
    if (!graphic) {
        return;
    }
    if (!IsInteractable()) {
        graphic->setTint(_colours.disabled);
    } else if (_heldPointers > 0) {
        graphic->setTint(_colours.pressed);
    } else {
        graphic->setTint(_colours.normal);
    }
    // Read again so that a change counted during setTint does not cause another refresh.
    _tintStamp = UIChanges::any();
}

}  // namespace engine
