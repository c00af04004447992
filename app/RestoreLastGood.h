#pragma once

#include <cstdio>
#include <filesystem>
#include <string_view>

#include "engine/storage/DataFolder.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PlayerStore.h"

namespace app {

// The front ends' --restore-last-good (with --force-restore): puts the last good copy in
// place of the saved game in the data folder and says what happened. Throws StorageError,
// leaving the saved game as it was, when there is nothing to restore or the save opens and
// the restore was not forced.
inline void RestoreLastGood(std::string_view applicationName, bool force) {
    const std::filesystem::path folder = engine::CreateDataFolder(applicationName);
    const std::filesystem::path aside = engine::PlayerStore::RestoreLastGoodCopy(
        folder, force ? engine::PlayerStore::Restore::EvenWhenReadable
                      : engine::PlayerStore::Restore::OnlyWhenUnreadable);
    std::printf("Restored the saved game from its last good copy %s",
                engine::PlayerStore::LastGoodCopyOf(folder / engine::KeyValueStore::kFileName)
                    .string()
                    .c_str());
    if (!aside.empty()) {
        std::printf("; the file it replaced is kept as %s", aside.string().c_str());
    }
    std::printf("\n");
}

}  // namespace app
