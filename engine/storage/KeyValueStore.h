#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The persistent key-value store: string keys holding either a 64-bit integer or a text,
// kept in one SQLite database file. Every write is durable once its call (or its batch's
// Commit) returns, even if the process is killed right after; a batch is all-or-nothing,
// so a save that is cut short leaves the previous save intact.
//
// Errors: a file that cannot be opened as a store, and a key read as the type it does not
// hold, raise StorageError naming the file or the key. A store that fails to open is never
// written to, recreated or deleted. A file that is damaged (cut short, emptied, overwritten
// in part: SQLite's integrity check runs at every open) is refused as Kind::Damaged, never
// taken for a new store: a new store is built under another name and only then takes the
// store's name, so a missing file is the one sign of a first run.
//
// A file is open in one store at a time: the store locks it from opening to destruction,
// and a second store on the same file (in this or another process) is refused.
//
// Main thread only. Keys and values may hold any bytes; keys are never part of SQL text.
class KeyValueStore {
    struct Impl;

public:
    // The name of the store's file inside the player's data folder.
    static constexpr std::string_view kFileName = "player.db";

    // Opens the store in `file`, creating the file when it does not exist (its folder must
    // exist). Throws StorageError when the path is a folder, cannot be read or written, is
    // not a database, is damaged or empty, is a database of something else, or is open in
    // another store.
    explicit KeyValueStore(const std::filesystem::path& file);
    // Opens <folder>/kFileName.
    static KeyValueStore OpenInFolder(const std::filesystem::path& folder);
    // A store on a database image in memory, for tests and fuzzing, where a file's syncs
    // cost more than everything else: the first `size` bytes of `buffer` are the image
    // (none: a new, empty store is made), and the store reads and writes them in place,
    // growing into the rest of the buffer (a write beyond it fails as a full disk does). The
    // buffer stays the caller's and must outlive the store; `name` stands for the file in
    // messages. An image is checked and refused as a file is, and a refused image is left
    // byte for byte as it was. An accepted image of a file in WAL mode is marked as one in
    // rollback mode (header bytes 18 and 19 set from 2 to 1), as memory has no log.
    static KeyValueStore InMemory(std::span<unsigned char> buffer, std::size_t size,
                                  const std::string& name);

    KeyValueStore(KeyValueStore&&) noexcept;
    KeyValueStore& operator=(KeyValueStore&&) noexcept;
    ~KeyValueStore();

    const std::filesystem::path& file() const;
    // Rows written since the store was opened (rolled-back ones too): a front end that must
    // copy the file elsewhere after each save (a browser's) compares it with its last copy.
    std::int64_t changeCount() const;
    // Whether the store lives in a caller's buffer (InMemory) rather than in its file.
    bool inMemory() const;

    // The value of `key`, or `defaultValue` when the key is absent. Throws StorageError
    // naming the key when it holds the other type.
    std::int64_t GetInt(std::string_view key, std::int64_t defaultValue = 0) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    bool HasKey(std::string_view key) const;
    // Every key, in byte order.
    std::vector<std::string> Keys() const;

    // Every key with its value as one read saw them: a reader of a whole save asks the store
    // once instead of once a key. Its reads answer, and fail, as the store's own would; a
    // key is found by its hash, with one comparison of its bytes.
    class Contents {
    public:
        std::int64_t GetInt(std::string_view key, std::int64_t defaultValue = 0) const;
        std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
        bool HasKey(std::string_view key) const;
        // Whether `key` holds exactly `value`, of that type.
        bool HoldsInt(std::string_view key, std::int64_t value) const;
        bool HoldsString(std::string_view key, std::string_view value) const;
        // Every key, in byte order, viewing the contents (valid while they live).
        std::vector<std::string_view> Keys() const;
        const std::filesystem::path& file() const { return _file; }

    private:
        friend class KeyValueStore;
        // Keys and texts live in one buffer, so that reading a save allocates little.
        struct Entry {
            std::size_t hash = 0;
            std::uint32_t keyAt = 0;
            std::uint32_t keySize = 0;
            std::uint32_t textAt = 0;
            std::uint32_t textSize = 0;
            std::int64_t integer = 0;
            int type = 0;  // SQLite's storage class of the value
            bool textKey = true;
        };
        std::string_view KeyOf(const Entry& entry) const {
            return std::string_view(_bytes).substr(entry.keyAt, entry.keySize);
        }
        std::string_view TextOf(const Entry& entry) const {
            return std::string_view(_bytes).substr(entry.textAt, entry.textSize);
        }
        const Entry* Find(std::string_view key) const;

        std::filesystem::path _file;
        std::string _bytes;
        std::vector<Entry> _entries;  // by key, in byte order
        // Open addressing over the keys stored as texts (the store's lookups bind a text,
        // which never matches a key of another class): entry index + 1, 0 for none.
        std::vector<std::uint32_t> _slots;
    };
    // Throws StorageError when the store cannot be read.
    Contents ReadAll() const;

    // Writes a complete copy of the store to `copy` (SQLite's backup), replacing the file
    // there in one step once the copy is whole; a failure leaves the previous copy. Not while
    // a batch is open. Throws StorageError naming both files.
    void BackupTo(const std::filesystem::path& copy) const;

    // Stores `value` under `key`, replacing whatever the key held (of either type).
    void SetInt(std::string_view key, std::int64_t value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Groups writes into one transaction: Commit stores all of them at once; a batch that
    // ends without Commit (an exception, an early return) stores none of them. One batch
    // at a time per store; the store must outlive its batch. Reads inside a batch see its
    // writes.
    class Batch {
    public:
        Batch(Batch&& other) noexcept;
        Batch& operator=(Batch&&) = delete;
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        ~Batch();

        // Makes every write of the batch durable. Throws StorageError when the commit
        // fails, after rolling the batch back.
        void Commit();

    private:
        friend class KeyValueStore;
        explicit Batch(Impl* store) : _store(store) {}
        Impl* _store;
    };

    // Starts a batch. Throws std::logic_error when one is already open.
    [[nodiscard]] Batch BeginBatch();

private:
    explicit KeyValueStore(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine
