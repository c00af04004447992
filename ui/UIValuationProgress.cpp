/*
 * Start finds the border image and launches an endless routine that copies the munition progress
 * into its fill amount.
 */
#include "ui/UIValuationProgress.h"

#include "core/IdleManager.h"
#include "engine/scene/GameObject.h"

namespace game {

void UIValuationProgress::Start() {
    borderImage = gameObject().GetComponent<engine::RoundedImage>();
    if (!borderImage) {
        return;
    }
    StartRoutine(BorderRoutine());
}

engine::Routine UIValuationProgress::BorderRoutine() {
    co_await engine::Wait(0.02);
    while (true) {
        // Looked up afresh on each pass, so a missing manager skips one update and the loop
        // carries on.
        const IdleManager* manager = IdleManager::instance();
        if (borderImage && manager) {
            borderImage->setFillAmount(manager->GetNextMunitionUnlockProgress());
        }
        co_await engine::Wait(1.0);
    }
}

}  // namespace game
