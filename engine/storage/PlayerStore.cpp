#include "engine/storage/PlayerStore.h"

#include <system_error>

#include "engine/storage/DataFolder.h"
#include "engine/storage/StorageError.h"

namespace engine {

namespace {

std::string Quoted(const std::filesystem::path& path) {
    // Appended in steps: g++ 12 warns falsely (-Wrestrict) on "'" + std::string.
    std::string quoted = "'";
    quoted += path.string();
    quoted += '\'';
    return quoted;
}

// A store file and the journal files SQLite may keep beside it.
constexpr const char* kJournalSuffixes[] = {"-wal", "-shm", "-journal"};

}  // namespace

std::unique_ptr<KeyValueStore>& PlayerStore::Held() {
    static std::unique_ptr<KeyValueStore> store;
    return store;
}

KeyValueStore& PlayerStore::Open(const std::filesystem::path& folder) {
    // The old store goes first: reopening the same file while it is still held would be
    // refused by the store's lock.
    Close();
    const std::filesystem::path file = folder / KeyValueStore::kFileName;
    try {
        Held() = std::make_unique<KeyValueStore>(file);
    } catch (const StorageError& error) {
        if (error.kind() != StorageError::Kind::Damaged) {
            throw;
        }
        throw StorageError(std::string(error.what()) + ". " + LastGoodCopyHint(file),
                           StorageError::Kind::Damaged);
    }
    return *Held();
}

KeyValueStore& PlayerStore::OpenInDataFolder(std::string_view applicationName) {
    return Open(CreateDataFolder(applicationName));
}

void PlayerStore::Set(std::unique_ptr<KeyValueStore> store) {
    Close();
    Held() = std::move(store);
}

KeyValueStore* PlayerStore::Get() {
    return Held().get();
}

void PlayerStore::Close() {
    Held().reset();
}

std::filesystem::path PlayerStore::LastGoodCopyOf(const std::filesystem::path& storeFile) {
    return storeFile.parent_path() / kLastGoodFileName;
}

void PlayerStore::KeepLastGoodCopy() {
    // A store in memory has no file beside which a copy could be kept.
    if (KeyValueStore* store = Get(); store && !store->inMemory()) {
        store->BackupTo(LastGoodCopyOf(store->file()));
    }
}

std::string PlayerStore::LastGoodCopyHint(const std::filesystem::path& storeFile) {
    const std::filesystem::path copy = LastGoodCopyOf(storeFile);
    std::error_code error;
    if (!std::filesystem::is_regular_file(copy, error)) {
        return "There is no copy of an earlier good save to go back to (it would be " +
               Quoted(copy) + ").";
    }
    return "The save as it was at the last start that read it is kept in " + Quoted(copy) +
           ": start the game with " + std::string(kRestoreOption) +
           " to go back to it (the damaged file is kept beside it).";
}

std::filesystem::path PlayerStore::RestoreLastGoodCopy(const std::filesystem::path& folder) {
    Close();
    const std::filesystem::path file = folder / KeyValueStore::kFileName;
    const std::filesystem::path copy = LastGoodCopyOf(file);
    std::error_code error;
    if (!std::filesystem::is_regular_file(copy, error)) {
        throw StorageError("There is no last good copy of the saved game to go back to: " +
                           Quoted(copy) + " does not exist");
    }
    // The copy is checked as a store of its own under a working name, so the copy itself
    // stays as it was whatever happens next.
    const std::filesystem::path restoring = file.string() + ".restoring";
    auto removeRestoring = [&] {
        std::error_code ignored;
        std::filesystem::remove(restoring, ignored);
        for (const char* suffix : kJournalSuffixes) {
            std::filesystem::remove(restoring.string() + suffix, ignored);
        }
    };
    removeRestoring();
    std::filesystem::copy_file(copy, restoring, error);
    if (error) {
        throw StorageError("Cannot copy the last good copy " + Quoted(copy) + ": " +
                           error.message());
    }
    try {
        KeyValueStore check(restoring);
    } catch (const StorageError& problem) {
        removeRestoring();
        throw StorageError("The last good copy " + Quoted(copy) +
                           " cannot be used either: " + problem.what());
    }

    std::filesystem::path aside;
    if (std::filesystem::exists(file, error)) {
        for (int n = 1;; ++n) {
            aside = folder / ("player.damaged-" + std::to_string(n) + ".db");
            if (!std::filesystem::exists(aside, error)) {
                break;
            }
        }
        std::filesystem::rename(file, aside, error);
        if (error) {
            removeRestoring();
            throw StorageError("Cannot move the damaged store " + Quoted(file) +
                               " aside: " + error.message());
        }
        // Its log belongs to it, not to the copy that takes its name.
        for (const char* suffix : kJournalSuffixes) {
            std::error_code ignored;
            const std::filesystem::path journal = file.string() + suffix;
            if (std::filesystem::exists(journal, ignored)) {
                std::filesystem::rename(journal, aside.string() + suffix, ignored);
            }
        }
    }
    std::filesystem::rename(restoring, file, error);
    if (error) {
        throw StorageError("Cannot put the last good copy in place of " + Quoted(file) + ": " +
                           error.message() + "; the store was moved to " + Quoted(aside));
    }
    removeRestoring();
    return aside;
}

}  // namespace engine
