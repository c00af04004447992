#include "engine/storage/PlayerStore.h"

#include <system_error>
#include <utility>
#include <vector>

#include "engine/debug/Log.h"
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

struct PlayerStore::State {
    std::unique_ptr<KeyValueStore> store;
    bool accepted = false;
    // Writes asked for before the store was accepted, in order.
    std::vector<std::pair<std::string, std::int64_t>> waiting;
    bool savingFails = false;
    std::function<void(std::string_view)> restoreStepHook;

    void Reset(std::unique_ptr<KeyValueStore> next) {
        store.reset();  // the old store lets go of its file before the next one opens
        store = std::move(next);
        accepted = false;
        waiting.clear();
        savingFails = false;
    }
};

PlayerStore::State& PlayerStore::Held() {
    static State state;
    return state;
}

KeyValueStore& PlayerStore::Open(const std::filesystem::path& folder) {
    // The old store goes first: reopening the same file while it is still held would be
    // refused by the store's lock.
    Close();
    const std::filesystem::path file = folder / KeyValueStore::kFileName;
    try {
        Held().Reset(std::make_unique<KeyValueStore>(file));
    } catch (const StorageError& error) {
        if (error.kind() != StorageError::Kind::Damaged) {
            throw;
        }
        throw StorageError(std::string(error.what()) + ". " + LastGoodCopyHint(file),
                           StorageError::Kind::Damaged);
    }
    return *Held().store;
}

KeyValueStore& PlayerStore::OpenInDataFolder(std::string_view applicationName) {
    return Open(CreateDataFolder(applicationName));
}

void PlayerStore::Set(std::unique_ptr<KeyValueStore> store) {
    Close();
    Held().Reset(std::move(store));
}

KeyValueStore* PlayerStore::Get() {
    return Held().store.get();
}

void PlayerStore::Close() {
    Held().Reset(nullptr);
}

void PlayerStore::Accept() {
    State& state = Held();
    if (!state.store || state.accepted) {
        return;
    }
    state.accepted = true;
    auto waiting = std::move(state.waiting);
    state.waiting.clear();
    for (const auto& [key, value] : waiting) {
        SetIntOnceAccepted(key, value);
    }
}

bool PlayerStore::accepted() {
    return Held().store && Held().accepted;
}

void PlayerStore::SetIntOnceAccepted(std::string_view key, std::int64_t value) {
    State& state = Held();
    if (!state.store) {
        return;
    }
    if (!state.accepted) {
        state.waiting.emplace_back(std::string(key), value);
        return;
    }
    try {
        // A key that holds the value already is left alone: on a return start the settings
        // written back at wake would otherwise start the store's log, and sync it, before
        // the first frame.
        if (state.store->HasKey(key)) {
            try {
                if (state.store->GetInt(key) == value) {
                    return;
                }
            } catch (const StorageError&) {
                // A text there: written over below.
            }
        }
        state.store->SetInt(key, value);
        ReportWriteSucceeded();
    } catch (const StorageError& error) {
        ReportWriteFailed(error.what());
    }
}

void PlayerStore::ReportWriteFailed(const std::string& what) {
    if (!Held().savingFails) {
        Log::Error("The game is not being saved: " + what +
                   ". It plays on and tries again at the next save.");
    }
    Held().savingFails = true;
}

void PlayerStore::ReportWriteSucceeded() {
    if (Held().savingFails) {
        Log::Info("The game is being saved again");
    }
    Held().savingFails = false;
}

bool PlayerStore::savingFails() {
    return Held().savingFails;
}

void PlayerStore::SetRestoreStepHook(std::function<void(std::string_view step)> hook) {
    Held().restoreStepHook = std::move(hook);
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

std::string PlayerStore::LastGoodCopyHint(const std::filesystem::path& storeFile, Restore restore) {
    const std::filesystem::path copy = LastGoodCopyOf(storeFile);
    std::error_code error;
    if (!std::filesystem::is_regular_file(copy, error)) {
        return "There is no copy of an earlier good save to go back to (it would be " +
               Quoted(copy) + ").";
    }
    std::string options(kRestoreOption);
    if (restore == Restore::EvenWhenReadable) {
        options += ' ';
        options += kForceRestoreOption;
    }
    return "The save as it was at the last start that read it is kept in " + Quoted(copy) +
           ": start the game with " + options +
           " to go back to it (the damaged file is kept beside it).";
}

namespace {

void RemoveWithJournals(const std::filesystem::path& file) {
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    for (const char* suffix : kJournalSuffixes) {
        std::filesystem::remove(file.string() + suffix, ignored);
    }
}

// A name exists, whatever it is (a file, a folder, a link that leads nowhere).
bool NameExists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

// Gives `file` the second name `aside` without moving it: a hard link where the file system
// has them, else a copy. The store's name keeps the store all along.
void KeepUnderSecondName(const std::filesystem::path& file, const std::filesystem::path& aside) {
    std::error_code error;
    std::filesystem::create_hard_link(file, aside, error);
    if (error) {
        std::filesystem::copy(file, aside, std::filesystem::copy_options::copy_symlinks, error);
    }
    if (error) {
        throw StorageError("Cannot keep the damaged store " + Quoted(file) + " as " +
                           Quoted(aside) + ": " + error.message() + "; nothing was restored");
    }
}

}  // namespace

std::filesystem::path PlayerStore::RestoreLastGoodCopy(const std::filesystem::path& folder,
                                                       Restore restore) {
    Close();
    const auto stepDone = [](std::string_view step) {
        if (Held().restoreStepHook) {
            Held().restoreStepHook(step);
        }
    };
    const std::filesystem::path file = folder / KeyValueStore::kFileName;
    const std::filesystem::path copy = LastGoodCopyOf(file);
    std::error_code error;
    if (!std::filesystem::is_regular_file(copy, error)) {
        throw StorageError("There is no last good copy of the saved game to go back to: " +
                           Quoted(copy) + " does not exist");
    }
    const bool storeExists = NameExists(file);
    if (storeExists && restore == Restore::OnlyWhenUnreadable) {
        bool opens = false;
        try {
            KeyValueStore probe(file);
            opens = true;
        } catch (const StorageError&) {
        }
        if (opens) {
            throw StorageError("The saved game " + Quoted(file) +
                               " opens as it is, so it was not replaced by its last good copy " +
                               Quoted(copy) + ". To go back to that copy all the same, add " +
                               std::string(kForceRestoreOption) + " (the save is kept beside it).");
        }
    }

    // The copy is checked as a store of its own under a working name, so the copy itself
    // stays as it was whatever happens next. The working file is only ever a copy of the
    // copy, so removing one left by an earlier, interrupted restore loses nothing.
    const std::filesystem::path restoring = file.string() + ".restoring";
    RemoveWithJournals(restoring);
    std::filesystem::copy_file(copy, restoring, error);
    if (error) {
        RemoveWithJournals(restoring);
        throw StorageError("Cannot copy the last good copy " + Quoted(copy) + ": " +
                           error.message());
    }
    stepDone("copied");
    try {
        KeyValueStore check(restoring);
    } catch (const StorageError& problem) {
        RemoveWithJournals(restoring);
        throw StorageError("The last good copy " + Quoted(copy) +
                           " cannot be used either: " + problem.what());
    }
    stepDone("checked");

    // Order of the steps: the old store first gets a second name, its log goes with that
    // name, and only then does the checked copy take the store's name, in one rename. A kill
    // before that rename leaves the old store under its name (and, harmlessly, under the
    // second one too); a kill after it leaves the copy there. No step deletes a store.
    std::filesystem::path aside;
    if (storeExists) {
        for (int n = 1;; ++n) {
            aside = folder / ("player.damaged-" + std::to_string(n) + ".db");
            if (!NameExists(aside)) {
                break;
            }
        }
        try {
            KeepUnderSecondName(file, aside);
        } catch (const StorageError&) {
            RemoveWithJournals(restoring);
            throw;
        }
        stepDone("second name");
        // Its log belongs to it, not to the copy that takes its name.
        for (const char* suffix : kJournalSuffixes) {
            const std::filesystem::path journal = file.string() + suffix;
            if (NameExists(journal)) {
                std::filesystem::rename(journal, aside.string() + suffix, error);
                if (error) {
                    RemoveWithJournals(restoring);
                    throw StorageError("Cannot move the log " + Quoted(journal) +
                                       " of the damaged store aside: " + error.message() +
                                       "; nothing was restored");
                }
                stepDone("log aside");
            }
        }
    }
    std::filesystem::rename(restoring, file, error);
    if (error) {
        RemoveWithJournals(restoring);
        throw StorageError("Cannot put the last good copy in place of " + Quoted(file) + ": " +
                           error.message() + "; the store was left as it was");
    }
    stepDone("in place");
    RemoveWithJournals(restoring);
    return aside;
}

}  // namespace engine
