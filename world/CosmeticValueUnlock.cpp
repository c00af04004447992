/*
 * Shows a decoration by the progress towards the next munition. Two paths lead to CosmeticCheck:
 * the routine begun in Start, which animates the showing, and the interface refresh event, which
 * does not. A munition level change leads to ResetCosmetic. The routine ends once it finds the
 * object showing, so after a later reset the refresh event is what brings it back.
 */
#include "world/CosmeticValueUnlock.h"

#include "core/IdleManager.h"
#include "engine/math/Random.h"
#include "engine/scene/Scene.h"
#include "world/ProgressOfNextMunition.h"

namespace game {

void CosmeticValueUnlock::OnEnable() {
    IdleManager::OnUpdateUI.Subscribe(this, [this] { ForceCosmeticCheck(); });
    IdleManager::OnMunitionLevelChange.Subscribe(this, [this] { ResetCosmetic(); });
}

void CosmeticValueUnlock::OnDisable() {
    IdleManager::OnUpdateUI.UnsubscribeAll(this);
    IdleManager::OnMunitionLevelChange.UnsubscribeAll(this);
}

void CosmeticValueUnlock::Start() {
    StartRoutine(CheckCosmeticUnlock());
    // The fallback to the first child has to come before ResetCosmetic, which hides whatever
    // controlledObject points to.
    if (!controlledObject && transform().childCount() > 0) {
        controlledObject = &transform().GetChild(0)->gameObject();
    }
    ResetCosmetic();
}

void CosmeticValueUnlock::CosmeticCheck(bool animate) {
    engine::GameObject* object = controlledObject.get();
    // Leaving early when the object already shows also keeps a running growth from starting over.
    if (!object || object->activeSelf()) {
        return;
    }
    // Progress exactly at the threshold, or one that is not a number, keeps the object hidden.
    if (!(ProgressOfNextMunition() > unlockWhen)) {
        return;
    }
    object->SetActive(true);
    if (animate) {
        engine::Transform& shown = object->transform();
        // Saved before the scale is zeroed: it is the tween's target and the size ResetCosmetic
        // restores.
        _scale = shown.localScale();
        shown.setLocalScale(glm::vec3(0.0f));
        _grow = scene().tweens().Scale(shown, _scale, 1.0f).setEase(engine::Ease::OutElastic);
    }
}

void CosmeticValueUnlock::ResetCosmetic() {
    engine::GameObject* object = controlledObject.get();
    if (!object) {
        return;
    }
    // Hidden in the middle of growing in: back to its own size for the next showing.
    if (_grow.IsActive()) {
        _grow.Kill();
        object->transform().setLocalScale(_scale);
    }
    object->SetActive(false);
}

engine::Routine CosmeticValueUnlock::CheckCosmeticUnlock() {
    co_await engine::Wait(engine::Random::Range(0.0f, 5.0f));
    for (;;) {
        CosmeticCheck(true);
        if (controlledObject && controlledObject->activeSelf()) {
            co_return;
        }
        co_await engine::Wait(5.0);
    }
}

}  // namespace game
