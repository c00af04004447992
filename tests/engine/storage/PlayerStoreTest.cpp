/*
 * Checks the single KeyValueStore that PlayerStore holds for the whole process, and the way back
 * from a damaged file through a copy kept earlier. The held store is static and outlives a test,
 * while its folder does not, so a test has to end with nothing held; the first test relies on that
 * when it expects Get() to be null at its start. The helpers Bytes and CutTo damage files on
 * purpose and compare them afterwards.
 */
#include <gtest/gtest.h>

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
    // No copy has been kept yet, so there is nothing to go back to.
    EXPECT_THROW(PlayerStore::RestoreLastGoodCopy(folder.path()), engine::StorageError);
    PlayerStore::Open(folder.path());
    PlayerStore::KeepLastGoodCopy();
    // Written after the copy was kept, so a restored store is recognised by answering 7 instead of
    // 8.
    PlayerStore::Get()->SetInt("gold", 8);
    PlayerStore::Close();

    // An existing file of length zero counts as damaged, not as a new store.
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
    // Puts the good copy back byte for byte, so that the restore below can succeed.
    std::ofstream(copy, std::ios::binary | std::ios::trunc) << goodCopy;

    const std::filesystem::path aside = PlayerStore::RestoreLastGoodCopy(folder.path());
    EXPECT_EQ(aside, folder.path() / "player.damaged-1.db");
    EXPECT_EQ(Bytes(aside), "");
    // The store in place now comes from the copy, and the copy itself is still there, as the next
    // check shows.
    EXPECT_EQ(PlayerStore::Open(folder.path()).GetInt("gold"), 7);
    EXPECT_EQ(Bytes(copy), goodCopy);
    PlayerStore::Close();
    // The copy can be used more than once. The number moves on to 2 so that the file put aside the
    // first time is not overwritten, and the store is put aside even though it was intact this
    // time.
    EXPECT_EQ(PlayerStore::RestoreLastGoodCopy(folder.path()),
              folder.path() / "player.damaged-2.db");
}
