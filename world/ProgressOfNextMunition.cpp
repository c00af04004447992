/*
 * Passes on the central game state's unlock progress, looked up afresh on each call.
 */
#include "world/ProgressOfNextMunition.h"

#include "core/IdleManager.h"

namespace game {

float ProgressOfNextMunition() {
    const IdleManager* manager = IdleManager::instance();
    return manager ? manager->GetNextMunitionUnlockProgress() : 0.0f;
}

}  // namespace game
