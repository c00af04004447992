/*
 * Installs the local services, then loads and stores the ad key, so that GameManager::ATTChecked
 * later finds it.
 */
#include "services/LocalServices.h"

#include "engine/render/SnapshotCamera.h"
#include "engine/services/Services.h"
#include "services/AdSdkKey.h"

namespace game {

void UseLocalServices(const std::filesystem::path& dataFolder) {
    engine::Services::InstallLocal(dataFolder);
    AdSdkKey::Set(AdSdkKey::Load(dataFolder));
    engine::SnapshotCamera::SetDataFolder(dataFolder);
}

}  // namespace game
