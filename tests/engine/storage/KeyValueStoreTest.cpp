#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/storage/KeyValueStore.h"
#include "engine/storage/StorageError.h"
#include "engine/storage/TempFolder.h"
#include "support/DiskFull.h"

using engine::KeyValueStore;
using engine::StorageError;
using testing::HasSubstr;

namespace {

// Binary mode and raw stream iterators keep every byte, nul and line ends included, so two results
// can be compared exactly. A file that cannot be opened reads as an empty string, the same as an
// empty file.
std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs `action` and returns the StorageError message it raised, or fails the test.
std::string StorageErrorOf(const std::function<void()>& action) {
    // Only StorageError is caught; another exception passes through and fails the test by itself.
    // ADD_FAILURE does not stop the test, so the caller goes on with an empty message and its
    // substring checks fail as well.
    try {
        action();
    } catch (const StorageError& error) {
        return error.what();
    }
    ADD_FAILURE() << "no StorageError was raised";
    return {};
}

class KeyValueStoreTest : public testing::Test {
protected:
    // Must stay declared before `file`, which is built from its path: members are initialised in
    // the order of declaration.
    TempFolder folder;
    std::filesystem::path file = folder.path() / KeyValueStore::kFileName;
};

TEST_F(KeyValueStoreTest, ValuesSurviveReopening) {
    struct IntCase {
        std::string key;
        std::int64_t value;
    };
    struct TextCase {
        std::string key;
        std::string value;
    };
    const IntCase ints[] = {
        {"save-ver", 1},
        {"f-level-0", -1},
        {"big", std::numeric_limits<std::int64_t>::max()},
        {"small", std::numeric_limits<std::int64_t>::min()},
        {"'); DROP TABLE entries; --", 7},
        {"", 3},
    };
    const TextCase texts[] = {
        {"credits", "1.23M"},
        {"empty", ""},
        {"digits", "42"},  // stays a text, never turns into a number
        {"bytes", std::string("a\0b\xff", 4)},
        {std::string("key\0with nul", 12), "x"},
    };
    {
        KeyValueStore store(file);
        for (const IntCase& entry : ints) {
            store.SetInt(entry.key, entry.value);
        }
        for (const TextCase& entry : texts) {
            store.SetString(entry.key, entry.value);
        }
    }
    KeyValueStore store(file);
    // The store's own reads and those of one read of everything answer alike.
    const KeyValueStore::Contents contents = store.ReadAll();
    auto check = [&](const auto& reader) {
        for (const IntCase& entry : ints) {
            EXPECT_TRUE(reader.HasKey(entry.key)) << entry.key;
            EXPECT_EQ(reader.GetInt(entry.key, 99), entry.value) << entry.key;
        }
        for (const TextCase& entry : texts) {
            EXPECT_TRUE(reader.HasKey(entry.key)) << entry.key;
            EXPECT_EQ(reader.GetString(entry.key, "default"), entry.value) << entry.key;
        }
        const auto keys = reader.Keys();
        EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.end()), store.Keys());
        // The key names are plain data: the table is still there.
        EXPECT_EQ(reader.GetInt("save-ver"), 1);
    };
    check(store);
    check(contents);
    EXPECT_EQ(contents.Keys().size(), std::size(ints) + std::size(texts));
    EXPECT_EQ(contents.file(), store.file());
}

TEST_F(KeyValueStoreTest, AbsentKeysReadAsTheDefault) {
    KeyValueStore store(file);
    store.SetInt("gold-", 1);  // a longer key is not the key
    auto check = [](const auto& reader) {
        EXPECT_FALSE(reader.HasKey("save-ver"));
        EXPECT_EQ(reader.GetInt("save-ver", -1), -1);
        EXPECT_EQ(reader.GetInt("gold"), 0);
        EXPECT_EQ(reader.GetString("credits", "none"), "none");
        EXPECT_EQ(reader.GetString("credits"), "");
    };
    check(store);
    check(store.ReadAll());
}

TEST_F(KeyValueStoreTest, ReadingTheOtherTypeNamesTheKeyAndKeepsTheValue) {
    KeyValueStore store(file);
    store.SetString("credits", "1.23M");
    store.SetInt("gold", 12);
    // A read of the wrong type has to raise instead of converting: "1.23M" must not come back as
    // 1, nor 12 as the text "12".
    std::string asInt = StorageErrorOf([&] { store.GetInt("credits", 0); });
    EXPECT_THAT(asInt, HasSubstr("'credits'"));
    EXPECT_THAT(asInt, HasSubstr("not an integer"));
    std::string asText = StorageErrorOf([&] { store.GetString("gold", ""); });
    EXPECT_THAT(asText, HasSubstr("'gold'"));
    EXPECT_THAT(asText, HasSubstr("not a text"));
    // The two failed reads must leave the entries in place and the store usable for further reads.
    EXPECT_EQ(store.GetString("credits"), "1.23M");
    EXPECT_EQ(store.GetInt("gold"), 12);
}

TEST_F(KeyValueStoreTest, WritesReplaceAValueOfEitherTypeAndDeletesRemoveThem) {
    KeyValueStore store(file);
    // One key changes its type in both directions. Each write replaces the whole entry, so reading
    // the new type must not trip over the old one.
    store.SetString("k", "text");
    store.SetInt("k", 5);
    EXPECT_EQ(store.GetInt("k"), 5);
    store.SetString("k", "again");
    EXPECT_EQ(store.GetString("k"), "again");

    store.SetInt("other", 1);
    store.DeleteKey("k");
    // Deleting a key that does not exist is allowed and must not raise.
    store.DeleteKey("never-there");
    EXPECT_FALSE(store.HasKey("k"));
    EXPECT_TRUE(store.HasKey("other"));
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("other"));
}

TEST_F(KeyValueStoreTest, ABatchStoresEveryWriteOrNone) {
    KeyValueStore store(file);
    store.SetInt("gold", 1);
    store.SetString("credits", "1K");

    // A save cut short by an error stores nothing of itself.
    EXPECT_THROW(
        {
            KeyValueStore::Batch batch = store.BeginBatch();
            store.SetInt("gold", 2);
            store.SetString("credits", "2K");
            store.DeleteKey("gold");
            EXPECT_FALSE(store.HasKey("gold"));  // the batch sees its own writes
            throw std::runtime_error("cut short");
        },
        std::runtime_error);
    // The exception destroyed `batch` before Commit was reached, which undoes all three changes
    // together: gold is 1 again although the batch had set it to 2 and then deleted it.
    EXPECT_EQ(store.GetInt("gold"), 1);
    EXPECT_EQ(store.GetString("credits"), "1K");

    {
        KeyValueStore::Batch batch = store.BeginBatch();
        store.SetInt("gold", 3);
        store.SetString("credits", "3K");
        batch.Commit();
    }
    store = KeyValueStore(folder.path() / "other.db");  // closes the first file
    // Reading through a new store shows that the commit reached the file and not just the view of
    // the store that wrote it.
    KeyValueStore reopened(file);
    EXPECT_EQ(reopened.GetInt("gold"), 3);
    EXPECT_EQ(reopened.GetString("credits"), "3K");
}

TEST_F(KeyValueStoreTest, BatchesDoNotNestAndCommitOnce) {
    KeyValueStore store(file);
    KeyValueStore::Batch batch = store.BeginBatch();
    // Misuse by the caller is a std::logic_error, not a StorageError. The refused call leaves the
    // first batch open, so the write and the commit that follow still work.
    EXPECT_THROW((void)store.BeginBatch(), std::logic_error);
    store.SetInt("gold", 4);
    batch.Commit();
    EXPECT_THROW(batch.Commit(), std::logic_error);
    // The committed `batch` object is still alive here, so it is Commit, not the end of the
    // object, that makes room for the next batch.
    KeyValueStore::Batch next = store.BeginBatch();  // a new one may start after a commit
    next.Commit();
    EXPECT_EQ(store.GetInt("gold"), 4);
}

// A file that cannot serve as the store is refused with its name, and not a byte of it
// changes: nothing the player owns is overwritten by a failed start.
TEST_F(KeyValueStoreTest, RefusesFilesItCannotUseAndLeavesThemUntouched) {
    // A failed ASSERT inside this lambda returns from the lambda only; the calling test goes on
    // with whatever file is there.
    auto makeDatabase = [](const std::filesystem::path& path, const char* sql) {
        sqlite3* database = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &database), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(database, sql, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(database);
    };
    // `make` puts the unusable thing at the given path, and `reason` is the part of the message
    // that tells this refusal from the others.
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        const char* reason;
    };
    const Case cases[] = {
        {"a folder", [](const auto& path) { std::filesystem::create_directory(path); },
         "is a folder"},
        {"a text file", [](const auto& path) { std::ofstream(path) << "credits=1.23M\ngold=12\n"; },
         "cannot be read"},
        {"another program's database",
         [&](const auto& path) {
             // This is a sound SQLite database, so SQLite itself has no reason to reject it; the
             // refusal must come from the store's look at what the file holds. Its user_version
             // stays at SQLite's default of 0.
             makeDatabase(path,
                          "CREATE TABLE scores (name TEXT, points INTEGER);"
                          "INSERT INTO scores VALUES ('a', 1);");
         },
         "another kind or format"},
        {"a store of a newer format",
         [&](const auto& path) {
             // The table has the name a store uses and holds a plausible row, so the version is
             // what gives it away. The message must repeat the 99 found in the file.
             makeDatabase(path,
                          "CREATE TABLE entries (key TEXT PRIMARY KEY, value);"
                          "INSERT INTO entries VALUES ('gold', 5);"
                          "PRAGMA user_version = 99;");
         },
         "another kind or format (version 99)"},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.name);
        TempFolder caseFolder;
        std::filesystem::path path = caseFolder.path() / "player.db";
        entry.make(path);
        // The folder case has no bytes to read, so the comparison of contents below applies to
        // regular files only.
        std::string before = std::filesystem::is_regular_file(path) ? ReadBytes(path) : "";

        std::string message = StorageErrorOf([&] { KeyValueStore store(path); });
        EXPECT_THAT(message, HasSubstr("'" + path.string() + "'"));
        EXPECT_THAT(message, HasSubstr(entry.reason));
        if (std::filesystem::is_regular_file(path)) {
            EXPECT_EQ(ReadBytes(path), before);
            // A write-ahead log beside the file would mean that the refused open had already begun
            // to work on it.
            EXPECT_FALSE(std::filesystem::exists(path.string() + "-wal"));
        }
    }
}

// A store that cannot be made on a full disk leaves nothing half-made behind, and a write
// that fails raises the store's error, naming the store, with the store still usable after.
TEST_F(KeyValueStoreTest, AFullDiskLeavesNothingHalfMadeAndWritesFailClearly) {
    {
        DiskFull full;
        StorageErrorOf([&] { KeyValueStore store(file); });
    }
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));

    KeyValueStore store(file);
    store.SetInt("gold", 5);
    {
        DiskFull full;
        EXPECT_THAT(StorageErrorOf([&] { store.SetInt("gold", 6); }),
                    HasSubstr("'" + file.string() + "'"));
        KeyValueStore::Batch batch = store.BeginBatch();
        store.SetInt("gold", 7);
        EXPECT_THAT(StorageErrorOf([&] { batch.Commit(); }), HasSubstr("none of it was stored"));
    }
    EXPECT_EQ(store.GetInt("gold"), 5);
    store.SetInt("gold", 8);
    EXPECT_EQ(store.GetInt("gold"), 8);
}

TEST_F(KeyValueStoreTest, RefusesAFileItCannotWrite) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "file permissions do not bind the superuser";
    }
    { KeyValueStore(file).SetInt("gold", 5); }
    // Read-only comes first and no access at all second; the two may fail at different points of
    // opening, and both messages must name the file. The folder can still be cleaned up
    // afterwards, because deleting a file needs rights on its folder, not on the file.
    std::filesystem::permissions(file, std::filesystem::perms::owner_read);
    EXPECT_THAT(StorageErrorOf([&] { KeyValueStore store(file); }),
                HasSubstr("'" + file.string() + "'"));
    std::filesystem::permissions(file, std::filesystem::perms::none);
    EXPECT_THAT(StorageErrorOf([&] { KeyValueStore store(file); }),
                HasSubstr("'" + file.string() + "'"));
}

// Two stores writing one file would interleave their saves; the second is refused until
// the first closes.
TEST_F(KeyValueStoreTest, OneFileIsOpenInOneStoreAtATime) {
    // Held by pointer so that reset() can close the store in the middle of the test.
    auto first = std::make_unique<KeyValueStore>(file);
    first->SetInt("gold", 1);
    EXPECT_THAT(StorageErrorOf([&] { KeyValueStore second(file); }),
                HasSubstr("in use by another open store"));
    first.reset();
    EXPECT_EQ(KeyValueStore(file).GetInt("gold"), 1);
}

// A store file cut short (by a disk, a sync tool, a copy that ran out of room) or emptied is
// refused as damaged and left as it is, at every length; only a missing file is a new store.
TEST_F(KeyValueStoreTest, ADamagedFileIsNeverTakenForANewStore) {
    {
        // 400 texts of 40 bytes are 16,000 bytes of values alone, so the file spans several pages
        // and the cuts below fall both on page borders and inside pages.
        KeyValueStore store(file);
        KeyValueStore::Batch batch = store.BeginBatch();
        for (int i = 0; i < 400; ++i) {
            store.SetString("key-" + std::to_string(i),
                            std::string(40, static_cast<char>('a' + i % 26)));
        }
        batch.Commit();
    }
    // Read only after the scope above has closed the store, so that no committed data is still
    // waiting in a log beside the file.
    const std::string whole = ReadBytes(file);
    // Makes sure that each size below is a real cut: the largest fixed one is 8192, and a file as
    // long as that or shorter would be written back whole and open normally.
    ASSERT_GT(whole.size(), 12000u);
    for (std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{100}, std::size_t{4096},
                             std::size_t{4500}, std::size_t{5000}, std::size_t{6000},
                             std::size_t{8192}, whole.size() / 2, whole.size() - 4096}) {
        SCOPED_TRACE("cut to " + std::to_string(size) + " bytes");
        // The temporary stream is flushed and closed at the end of this statement, before the
        // store looks at the file.
        std::ofstream(file, std::ios::binary | std::ios::trunc)
            .write(whole.data(), static_cast<std::streamsize>(size));
        // Caught by hand instead of through StorageErrorOf, because the kind of the error is
        // checked along with its text.
        try {
            KeyValueStore store(file);
            ADD_FAILURE() << "opened";
        } catch (const StorageError& error) {
            EXPECT_EQ(error.kind(), StorageError::Kind::Damaged) << error.what();
            EXPECT_THAT(error.what(), HasSubstr("'" + file.string() + "'"));
        }
        EXPECT_EQ(ReadBytes(file), whole.substr(0, size));
        EXPECT_FALSE(std::filesystem::exists(file.string() + "-wal"));
    }
    // A page whose header was overwritten is found as well (SQLite keeps no checksums, so
    // changed contents of a value are not).
    std::string spoiled = whole;
    // Overwrites the 12 bytes from 4096 to 4107, where the second page begins. The length stays
    // that of the whole file, so a check of the size alone would not notice.
    for (std::size_t i = 4096; i < 4108; ++i) {
        spoiled[i] = '\x55';
    }
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(spoiled.data(), static_cast<std::streamsize>(spoiled.size()));
    EXPECT_THAT(StorageErrorOf([&] { KeyValueStore store(file); }), HasSubstr("damaged"));

    // What is still a new store: no file at all, also after a start killed while creating
    // one; and a store whose keys were all deleted is simply empty.
    std::filesystem::remove(file);
    // The leftover is no database at all, so opening succeeds only if it is discarded and not
    // picked up as a half-finished store.
    std::ofstream(file.string() + ".new") << "half of a store";
    // Each of these temporary stores closes at the end of its own statement, so the next one can
    // open the same file.
    KeyValueStore(file).SetInt("save-ver", 1);
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".new"));
    KeyValueStore(file).DeleteAll();
    EXPECT_TRUE(KeyValueStore(file).Keys().empty());
}

// A value the store itself never writes (an edited file) is named by the type it holds;
// keys in messages are cut to 80 characters with control characters escaped.
TEST_F(KeyValueStoreTest, TypeFaultsNameTheStoredTypeAndQuoteTheKeyShortly) {
    {
        sqlite3* database = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &database), SQLITE_OK);
        const std::string longKey = "line\nbreak" + std::string(200, 'k');
        ASSERT_EQ(sqlite3_exec(database,
                               "CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, value NOT "
                               "NULL) WITHOUT ROWID;"
                               "INSERT INTO entries VALUES ('real', 2.5), ('blob', x'0102'),"
                               " ('text', 'x');"
                               "PRAGMA user_version = 1;",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        const std::string insert = "INSERT INTO entries VALUES ('" + longKey + "', 1.5)";
        ASSERT_EQ(sqlite3_exec(database, insert.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(database);
    }
    KeyValueStore store(file);
    const KeyValueStore::Contents contents = store.ReadAll();
    struct Case {
        std::string key;
        bool asInt;
        std::string message;
    };
    const Case cases[] = {
        {"real", true, "'real' in the key-value store"},
        {"real", true, "holds a REAL number, not an integer"},
        {"blob", false, "holds a BLOB, not a text"},
        {"blob", true, "holds a BLOB, not an integer"},
        {"text", true, "holds a text, not an integer"},
        {"line\nbreak" + std::string(200, 'k'), false,
         "'line\\nbreak" + std::string(70, 'k') + "'... (210 characters)"},
    };
    for (const Case& c : cases) {
        auto read = [&](const auto& reader) {
            return StorageErrorOf([&] {
                c.asInt ? (void)reader.GetInt(c.key) : (void)reader.GetString(c.key);
            });
        };
        const std::string message = read(store);
        EXPECT_THAT(message, HasSubstr(c.message));
        EXPECT_EQ(read(contents), message);
    }
}

// The copy is the whole store, replaced in one step; the store goes on as before.
TEST_F(KeyValueStoreTest, ABackupIsACompleteCopyInOneStep) {
    const std::filesystem::path copy = folder.path() / "copy.db";
    // An existing file shows that the backup replaces its target. The text is no database, so
    // opening the copy below would fail if it were still there.
    std::ofstream(copy) << "an older copy";
    KeyValueStore store(file);
    store.SetInt("gold", 5);
    store.SetString("credits", "1.23M");
    store.BackupTo(copy);
    // Written after the backup, so the copy must still answer 5 while the store answers 6.
    store.SetInt("gold", 6);
    {
        KeyValueStore::Batch batch = store.BeginBatch();
        // A backup is refused while a batch is open. The batch then ends without a commit, and the
        // reads below show that the earlier copy is intact.
        EXPECT_THROW(store.BackupTo(copy), std::logic_error);
    }
    KeyValueStore copied(copy);
    EXPECT_EQ(copied.GetInt("gold"), 5);
    EXPECT_EQ(copied.GetString("credits"), "1.23M");
    // The keys are expected in sorted order, although gold was written first.
    EXPECT_EQ(copied.Keys(), (std::vector<std::string>{"credits", "gold"}));
    EXPECT_EQ(store.GetInt("gold"), 6);
    EXPECT_FALSE(std::filesystem::exists(copy.string() + ".new"));
}

}  // namespace

// A store in memory reads a file's image as the file would be read, writes into the caller's
// buffer in place, and refuses a damaged image without writing a byte of it.
TEST_F(KeyValueStoreTest, AnImageInMemoryIsReadWrittenInPlaceAndRefusedAsAFileIs) {
    {
        KeyValueStore store(file);
        KeyValueStore::Batch batch = store.BeginBatch();
        for (int i = 0; i < 200; ++i) {
            store.SetInt("key-" + std::to_string(i), i);
        }
        batch.Commit();
    }
    const std::string whole = ReadBytes(file);
    std::vector<unsigned char> buffer(whole.size() + 65536, 0);
    std::copy(whole.begin(), whole.end(), buffer.begin());
    {
        KeyValueStore store = KeyValueStore::InMemory(buffer, whole.size(), "image");
        EXPECT_TRUE(store.inMemory());
        EXPECT_EQ(store.GetInt("key-150", -1), 150);
        store.SetString("credits", std::string(20000, '9'));  // grows into the buffer
        EXPECT_EQ(store.GetString("credits").size(), 20000u);
        // A write beyond the buffer fails as on a full disk, naming the store.
        EXPECT_THAT(StorageErrorOf([&] { store.SetString("big", std::string(200000, 'x')); }),
                    HasSubstr("'image'"));
    }
    EXPECT_NE(std::string(buffer.begin(), buffer.begin() + whole.size()), whole);

    std::copy(whole.begin(), whole.end(), buffer.begin());
    for (std::size_t size : {std::size_t{100}, std::size_t{4096}, whole.size() / 2}) {
        SCOPED_TRACE("cut to " + std::to_string(size) + " bytes");
        std::vector<unsigned char> cut(buffer.begin(), buffer.begin() + size);
        cut.resize(size + 65536, 0);
        const std::vector<unsigned char> before = cut;
        try {
            KeyValueStore::InMemory(cut, size, "image");
            ADD_FAILURE() << "opened";
        } catch (const StorageError& error) {
            EXPECT_EQ(error.kind(), StorageError::Kind::Damaged) << error.what();
        }
        EXPECT_EQ(cut, before);
    }
    // No image at all is a new, empty store.
    std::vector<unsigned char> fresh(65536, 0);
    KeyValueStore empty = KeyValueStore::InMemory(fresh, 0, "new");
    EXPECT_TRUE(empty.Keys().empty());
    empty.SetInt("save-ver", 1);
    EXPECT_EQ(empty.GetInt("save-ver"), 1);
}
