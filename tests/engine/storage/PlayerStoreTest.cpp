#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PlayerStore.h"
#include "engine/storage/StorageError.h"
#include "engine/storage/TempFolder.h"

using engine::KeyValueStore;
using engine::PlayerStore;

TEST(PlayerStore, HoldsOneStoreAndReleasesItsFileOnClose) {
    TempFolder folder;
    EXPECT_EQ(PlayerStore::Get(), nullptr);
    PlayerStore::Open(folder.path()).SetInt("gold", 7);
    // Opening the same folder again first lets go of the held store (whose lock would
    // refuse a second one).
    KeyValueStore& reopened = PlayerStore::Open(folder.path());
    EXPECT_EQ(PlayerStore::Get(), &reopened);
    EXPECT_EQ(reopened.GetInt("gold"), 7);
    // The lock belongs to the file, so a store opened without going through PlayerStore is refused
    // as well.
    EXPECT_THROW(KeyValueStore::OpenInFolder(folder.path()), engine::StorageError);

    PlayerStore::Close();
    EXPECT_EQ(PlayerStore::Get(), nullptr);
    // Opening succeeds only because Close gave up the lock; this temporary store gives it up again
    // at the end of the statement.
    EXPECT_EQ(KeyValueStore::OpenInFolder(folder.path()).GetInt("gold"), 7);

    // Set takes ownership of a store that is already open, so the lock passes along with it and no
    // second open is needed.
    PlayerStore::Set(std::make_unique<KeyValueStore>(KeyValueStore::OpenInFolder(folder.path())));
    ASSERT_NE(PlayerStore::Get(), nullptr);
    EXPECT_EQ(PlayerStore::Get()->GetInt("gold"), 7);
    PlayerStore::Close();
}

TEST(PlayerStore, AFailedOpenHoldsNothing) {
    TempFolder folder;
    PlayerStore::Open(folder.path());
    // The store opened above is let go before the new one is tried, so a failure leaves null and
    // not the earlier store.
    EXPECT_THROW(PlayerStore::Open(folder.path() / "missing"), engine::StorageError);
    EXPECT_EQ(PlayerStore::Get(), nullptr);
}

namespace {

std::string Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void CutTo(const std::filesystem::path& file, std::size_t size) {
    // The contents must be read before the stream below opens the file, because trunc empties it
    // at once. `size` must not exceed the file's length, or write() would read past the end of the
    // string.
    const std::string whole = Bytes(file);
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(whole.data(), static_cast<std::streamsize>(size));
}

}  // namespace

// A damaged store names its last good copy and the option that brings it back; going back
// keeps the damaged file aside, and nothing happens without a usable copy.
TEST(PlayerStore, TheLastGoodCopyBringsADamagedStoreBack) {
    TempFolder folder;
    const std::filesystem::path file = folder.path() / KeyValueStore::kFileName;
    const std::filesystem::path copy = folder.path() / PlayerStore::kLastGoodFileName;
    PlayerStore::Open(folder.path()).SetInt("gold", 7);
    EXPECT_THROW(PlayerStore::RestoreLastGoodCopy(folder.path()), engine::StorageError);
    PlayerStore::Open(folder.path());
    PlayerStore::KeepLastGoodCopy();
    PlayerStore::Get()->SetInt("gold", 8);
    PlayerStore::Close();

    CutTo(file, 0);
    try {
        PlayerStore::Open(folder.path());
        ADD_FAILURE() << "opened";
    } catch (const engine::StorageError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("'" + copy.string() + "'"), std::string::npos) << message;
        EXPECT_NE(message.find("--restore-last-good"), std::string::npos) << message;
    }
    // A damaged copy is refused and changes nothing.
    const std::string goodCopy = Bytes(copy);
    CutTo(copy, 100);
    EXPECT_THROW(PlayerStore::RestoreLastGoodCopy(folder.path()), engine::StorageError);
    EXPECT_EQ(Bytes(file), "");
    std::ofstream(copy, std::ios::binary | std::ios::trunc) << goodCopy;

    const std::filesystem::path aside = PlayerStore::RestoreLastGoodCopy(folder.path());
    EXPECT_EQ(aside, folder.path() / "player.damaged-1.db");
    EXPECT_EQ(Bytes(aside), "");
    EXPECT_EQ(PlayerStore::Open(folder.path()).GetInt("gold"), 7);
    EXPECT_EQ(Bytes(copy), goodCopy);
    PlayerStore::Close();

    // A store that opens is not rolled back unless the player asks for it outright.
    try {
        PlayerStore::RestoreLastGoodCopy(folder.path());
        ADD_FAILURE() << "a store that opens was replaced";
    } catch (const engine::StorageError& error) {
        EXPECT_NE(std::string(error.what()).find("--force-restore"), std::string::npos)
            << error.what();
    }
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "player.damaged-2.db"));
    PlayerStore::Open(folder.path()).SetInt("gold", 9);
    EXPECT_EQ(
        PlayerStore::RestoreLastGoodCopy(folder.path(), PlayerStore::Restore::EvenWhenReadable),
        folder.path() / "player.damaged-2.db");
    EXPECT_EQ(KeyValueStore(folder.path() / "player.damaged-2.db").GetInt("gold"), 9);
    EXPECT_EQ(PlayerStore::Open(folder.path()).GetInt("gold"), 7);
    PlayerStore::Close();
}

// A restore killed after any of its steps leaves the damaged save or the restored one under
// the save's name, never nothing, and never touches the copy; trying again brings the game
// back.
TEST(PlayerStore, ARestoreStoppedAfterAnyStepLeavesASaveUnderTheSavesName) {
    struct Killed {};
    for (const char* step : {"copied", "checked", "second name", "log aside", "in place"}) {
        SCOPED_TRACE(step);
        TempFolder folder;
        const std::filesystem::path file = folder.path() / KeyValueStore::kFileName;
        const std::filesystem::path copy = folder.path() / PlayerStore::kLastGoodFileName;
        PlayerStore::Open(folder.path()).SetInt("gold", 7);
        PlayerStore::KeepLastGoodCopy();
        PlayerStore::Close();
        const std::string goodCopy = Bytes(copy);
        CutTo(file, 100);
        const std::string damaged = Bytes(file);
        std::ofstream(file.string() + "-wal", std::ios::binary) << "its log";

        PlayerStore::SetRestoreStepHook([step](std::string_view done) {
            if (done == step) {
                throw Killed{};
            }
        });
        // Forced, so that nothing opens the damaged store and its log before the steps.
        EXPECT_THROW(
            PlayerStore::RestoreLastGoodCopy(folder.path(), PlayerStore::Restore::EvenWhenReadable),
            Killed);
        PlayerStore::SetRestoreStepHook(nullptr);

        ASSERT_TRUE(std::filesystem::is_regular_file(file));
        const bool restored = Bytes(file) != damaged;
        EXPECT_EQ(restored, std::string(step) == "in place");
        EXPECT_EQ(Bytes(copy), goodCopy);
        if (restored) {
            EXPECT_EQ(Bytes(folder.path() / "player.damaged-1.db"), damaged);
            EXPECT_EQ(Bytes(folder.path() / "player.damaged-1.db-wal"), "its log");
        } else {
            PlayerStore::RestoreLastGoodCopy(folder.path());
        }
        EXPECT_EQ(PlayerStore::Open(folder.path()).GetInt("gold"), 7);
        PlayerStore::Close();
    }
}

// Anything under the save's name that is not a store file is refused, never replaced by a
// new store: only a name that does not exist at all is a first run.
TEST(PlayerStore, ALinkThatLeadsNowhereOrAPipeIsRefusedAndLeftInPlace) {
    TempFolder folder;
    const std::filesystem::path file = folder.path() / KeyValueStore::kFileName;
    std::filesystem::create_symlink(folder.path() / "elsewhere.db", file);
    try {
        PlayerStore::Open(folder.path());
        ADD_FAILURE() << "opened";
    } catch (const engine::StorageError& error) {
        EXPECT_EQ(error.kind(), engine::StorageError::Kind::Damaged);
        EXPECT_NE(std::string(error.what()).find("elsewhere.db"), std::string::npos)
            << error.what();
    }
    EXPECT_TRUE(std::filesystem::is_symlink(file));
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "elsewhere.db"));

    std::filesystem::remove(file);
    ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
    EXPECT_THROW(PlayerStore::Open(folder.path()), engine::StorageError);
    EXPECT_TRUE(std::filesystem::is_fifo(file));
}
