#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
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
// A store that has just been opened is not yet accepted: the game has not judged the saved
// game in it. Until Accept, writes made through SetIntOnceAccepted wait in memory, so a start
// that then refuses the saved game leaves the file exactly as it found it.
//
// The held store also carries the outcome of the latest write of the player's data
// (ReportWriteFailed, ReportWriteSucceeded): a full disk or a lost folder is reported once,
// the game goes on on what it has in memory, and the interface can say that nothing is
// being saved until a later write succeeds.
//
// Main thread only, like the store itself.
class PlayerStore {
public:
    static constexpr std::string_view kLastGoodFileName = "player.last-good.db";
    // The front ends' command-line option that runs RestoreLastGoodCopy before the start.
    static constexpr std::string_view kRestoreOption = "--restore-last-good";
    // Added to kRestoreOption: go back to the copy even though the store opens.
    static constexpr std::string_view kForceRestoreOption = "--force-restore";

    // Whether RestoreLastGoodCopy may replace a store that opens as a store.
    enum class Restore { OnlyWhenUnreadable, EvenWhenReadable };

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

    // The game has read the held store and will play it (or it holds no saved game yet):
    // the writes that waited for this are made now, in the order they were asked for.
    static void Accept();
    static bool accepted();
    // Writes `value` under `key` in the held store once it is accepted (at once when it is
    // already), unless the key holds that value already. Nothing happens when no store is
    // held. A failing write is reported through
    // ReportWriteFailed, never thrown.
    static void SetIntOnceAccepted(std::string_view key, std::int64_t value);

    // A write of the player's data did not reach the store: logs `what` as an error the first
    // time in a row, and savingFails() is true until a write succeeds.
    static void ReportWriteFailed(const std::string& what);
    static void ReportWriteSucceeded();
    static bool savingFails();

    // The last good copy that belongs beside the store file `storeFile`.
    static std::filesystem::path LastGoodCopyOf(const std::filesystem::path& storeFile);
    // Writes the held store's last good copy. Throws StorageError when it cannot be written
    // (the previous copy stays); nothing happens when no store is held, or one in memory.
    static void KeepLastGoodCopy();
    // One or two sentences for a message about the damaged store `storeFile`: where its last
    // good copy is and how to go back to it, or that there is none yet. `restore` says which
    // options bring the copy back: a store that opens but holds a saved game the game refuses
    // needs kForceRestoreOption as well.
    static std::string LastGoodCopyHint(const std::filesystem::path& storeFile,
                                        Restore restore = Restore::OnlyWhenUnreadable);
    // Puts the last good copy of <folder>'s store in place of the store, after checking that
    // the copy opens as a store. The store it replaces is not deleted: it keeps a second name
    // (player.damaged-1.db, -2, ..., returned; empty when there was no store), so nothing the
    // player had is lost. The steps are ordered so that a kill at any moment leaves either
    // the old store or the copy under the store's name, and the copy itself is never touched.
    // With Restore::OnlyWhenUnreadable a store that opens is left alone: a StorageError says
    // so. Closes the held store first. Throws StorageError when there is no copy or it cannot
    // be used, leaving the store as it was.
    static std::filesystem::path RestoreLastGoodCopy(const std::filesystem::path& folder,
                                                     Restore restore = Restore::OnlyWhenUnreadable);

    // Called between the file steps of RestoreLastGoodCopy with the step just done; tests
    // throw from it to stop a restore where a kill could. Empty: nothing is called.
    static void SetRestoreStepHook(std::function<void(std::string_view step)> hook);

private:
    struct State;
    static State& Held();
};

}  // namespace engine
