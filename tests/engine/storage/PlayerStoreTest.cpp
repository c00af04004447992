#include <gtest/gtest.h>

#include <memory>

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
    EXPECT_THROW(KeyValueStore::OpenInFolder(folder.path()), engine::StorageError);

    PlayerStore::Close();
    EXPECT_EQ(PlayerStore::Get(), nullptr);
    EXPECT_EQ(KeyValueStore::OpenInFolder(folder.path()).GetInt("gold"), 7);

    PlayerStore::Set(std::make_unique<KeyValueStore>(KeyValueStore::OpenInFolder(folder.path())));
    ASSERT_NE(PlayerStore::Get(), nullptr);
    EXPECT_EQ(PlayerStore::Get()->GetInt("gold"), 7);
    PlayerStore::Close();
}

TEST(PlayerStore, AFailedOpenHoldsNothing) {
    TempFolder folder;
    PlayerStore::Open(folder.path());
    EXPECT_THROW(PlayerStore::Open(folder.path() / "missing"), engine::StorageError);
    EXPECT_EQ(PlayerStore::Get(), nullptr);
}
