#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/storage/KeyValueStore.h"

namespace engine {

// Holds the one key-value store of the running game: the saved game and the settings both
// live in it. A front end opens it in the player's data folder before the scene starts;
// tests open one in a temporary folder or hand in their own. Only one store is held at a
// time, and the held store keeps its file locked until Close (or the next Open or Set).
//
// Main thread only, like the store itself.
class PlayerStore {
public:
    // Opens <folder>/KeyValueStore::kFileName and holds it, closing the store held before.
    // Throws StorageError (and keeps holding nothing) when the file cannot be opened.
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

private:
    static std::unique_ptr<KeyValueStore>& Held();
};

}  // namespace engine
