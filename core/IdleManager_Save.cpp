#include "core/IdleManager.h"

// Saving, restoring and offline earnings: the save work fills these in.
namespace game {

void IdleManager::SavePlayerState() {}
void IdleManager::ForceSave() {}
void IdleManager::RestorePlayerState() {}
void IdleManager::ApplyOfflineEarning(double) {}
int IdleManager::TimeSinceEpoch() {
    return 0;
}
void IdleManager::OnApplicationPause(bool) {}
void IdleManager::OnApplicationQuit() {}

}  // namespace game
