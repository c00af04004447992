#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/storage/KeyValueStore.h"

namespace engine {

// Holds the one key-value store of the running game: the saved game and the settings both
// live in it. A front end opens it in the player's data folder before the scene starts;
// tests open one in a temporary folder or hand in their own. Only one store is held at a
// time, and the held store keeps its file locked until Close (or the next Open or Set).
//
// Beside the store lives its last good copy (kLastGoodFileName): the game writes it after
// every start that read the saved game successfully, so a store damaged later (by a disk, a
// sync tool) costs the player at most the time since that start. RestoreLastGoodCopy puts
// it back; the messages about a damaged store say where the copy is.
//
// Main thread only, like the store itself.
class PlayerStore {
public:
    static constexpr std::string_view kLastGoodFileName = "player.last-good.db";
    // The front ends' command-line option that runs RestoreLastGoodCopy before the start.
    static constexpr std::string_view kRestoreOption = "--restore-last-good";

    // Opens <folder>/KeyValueStore::kFileName and holds it, closing the store held before.
    // Throws StorageError (and keeps holding nothing) when the file cannot be opened; for a
    // damaged file the message adds where the last good copy is and how to go back to it.
    static KeyValueStore& Open(const std::filesystem::path& folder);
    // Opens the store in the player's data folder (CreateDataFolder), creating the folder
    // when missing.
    static KeyValueStore& OpenInDataFolder(std::string_view applicationName);
    // Holds `store` (nullptr: nothing), closing the store held before.
    static void Set(std::unique_ptr<KeyValueStore> store);
    // The held store, or nullptr when none is open.
    static KeyValueStore* Get();
    // Closes the held store, unlocking its file. Nothing happens when none is held.
    static void Close();

    // The last good copy that belongs beside the store file `storeFile`.
    static std::filesystem::path LastGoodCopyOf(const std::filesystem::path& storeFile);
    // Writes the held store's last good copy. Throws StorageError when it cannot be written
    // (the previous copy stays); nothing happens when no store is held, or one in memory.
    static void KeepLastGoodCopy();
    // One or two sentences for a message about the damaged store `storeFile`: where its last
    // good copy is and how to go back to it, or that there is none yet.
    static std::string LastGoodCopyHint(const std::filesystem::path& storeFile);
    // Puts the last good copy of <folder>'s store in place of the store, after checking that
    // the copy opens as a store. The store it replaces is not deleted: it is moved aside, to
    // the path returned (player.damaged-1.db, -2, ...), so nothing the player had is lost.
    // Closes the held store first. Throws StorageError when there is no copy or it cannot be
    // used, leaving the store as it was.
    static std::filesystem::path RestoreLastGoodCopy(const std::filesystem::path& folder);

private:
    static std::unique_ptr<KeyValueStore>& Held();
};

}  // namespace engine
