#include "core/IdleManager.h"

// Munition upgrades: the upgrade work fills these in.
namespace game {

void IdleManager::UpgradeMunition() {}
void IdleManager::UpgradeMunitionComplete() {}
const MunitionItem* IdleManager::GetNextMunitionItem() const {
    return nullptr;
}
float IdleManager::GetNextMunitionUnlockProgress() const {
    return 0.0f;
}

}  // namespace game
