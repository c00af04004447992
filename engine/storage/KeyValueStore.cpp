#include "engine/storage/KeyValueStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "engine/debug/MessageText.h"
#include "engine/storage/StorageError.h"

namespace engine {

namespace {

// The layout of the file. Bump it (and migrate) when the table changes; a file with a
// version this code does not know is refused rather than rewritten.
constexpr int kSchemaVersion = 1;

// One row per key. The value column has no declared type, so SQLite keeps each value in
// the storage class it was bound with (integer or text) and never converts between them;
// the check keeps anything else out.
constexpr const char* kCreateSchema =
    "CREATE TABLE IF NOT EXISTS entries ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " value NOT NULL CHECK (typeof(value) IN ('integer', 'text'))"
    ") WITHOUT ROWID";

std::string Quoted(std::string_view text) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted += '\'';
    quoted.append(text);
    quoted += '\'';
    return quoted;
}

// The storage class a value holds, as SQLite names it, for messages about the wrong type.
std::string StoredType(int type) {
    switch (type) {
        case SQLITE_INTEGER:
            return "an integer";
        case SQLITE_TEXT:
            return "a text";
        case SQLITE_FLOAT:
            return "a REAL number";
        case SQLITE_BLOB:
            return "a BLOB";
        default:
            return "NULL";
    }
}

// A key that holds what its reader cannot take.
[[noreturn]] void FailStoredKey(const std::filesystem::path& file, std::string_view key,
                                const std::string& what) {
    throw StorageError("Key " + QuotedExcerpt(key) + " in the key-value store " +
                           Quoted(file.string()) + " " + what,
                       StorageError::Kind::Damaged);
}

// Where a new store is built before it takes the store's name, so that the name only ever
// holds a complete store: an empty or half-made file there is damage, never a first run.
std::filesystem::path CreationFileOf(const std::filesystem::path& file) {
    return file.string() + ".new";
}

// Removes a file and the journal files SQLite keeps beside it.
void RemoveWithJournals(const std::filesystem::path& file) {
    std::error_code ignored;
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
        std::filesystem::remove(file.string() + suffix, ignored);
    }
}

// Writes a closed file's contents to the disk (one sync).
bool SyncFile(const std::filesystem::path& file) {
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        return false;
    }
    const bool synced = ::fsync(descriptor) == 0;
    ::close(descriptor);
    return synced;
}

// The database connection, closed with its owner.
class Connection {
public:
    Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { sqlite3_close(_database); }

    sqlite3* get() const { return _database; }
    sqlite3** out() { return &_database; }

private:
    sqlite3* _database = nullptr;
};

// A prepared statement, finalized with its owner.
class Statement {
public:
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(_statement); }

    sqlite3_stmt* get() const { return _statement; }
    sqlite3_stmt** out() { return &_statement; }

private:
    sqlite3_stmt* _statement = nullptr;
};

// One use of a prepared statement. It is reset when the use ends, however it ends, so that
// it releases its read snapshot and can be bound again. Texts are bound without a copy
// (SQLITE_STATIC): they only need to live until that reset.
class StatementUse {
public:
    explicit StatementUse(const Statement& statement) : _statement(statement.get()) {}
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;
    ~StatementUse() {
        sqlite3_reset(_statement);
        sqlite3_clear_bindings(_statement);
    }

    void BindText(int index, std::string_view text) {
        // A non-null pointer even for an empty text, so that it binds as '' and not NULL.
        sqlite3_bind_text(_statement, index, text.empty() ? "" : text.data(),
                          static_cast<int>(text.size()), SQLITE_STATIC);
    }
    void BindInt(int index, std::int64_t value) { sqlite3_bind_int64(_statement, index, value); }
    int Step() { return sqlite3_step(_statement); }
    sqlite3_stmt* get() const { return _statement; }

private:
    sqlite3_stmt* _statement;
};

}  // namespace

struct KeyValueStore::Impl {
    std::filesystem::path file;
    bool inMemory = false;
    // Declared before the statements so that it closes after they are finalized.
    Connection database;
    bool batchOpen = false;

    // Prepared once for the store's lifetime: a save of a few hundred keys prepares nothing.
    Statement select;
    Statement keys;
    Statement all;
    Statement upsert;
    Statement remove;
    Statement removeAll;
    Statement begin;
    Statement commit;
    Statement rollback;

    explicit Impl(std::filesystem::path path) : file(std::move(path)) {}

    [[noreturn]] void Fail(const std::string& what,
                           StorageError::Kind kind = StorageError::Kind::Unavailable) const {
        std::string message = "Key-value store " + Quoted(file.string()) + ": " + what;
        const int code =
            database.get() != nullptr ? sqlite3_errcode(database.get()) & 0xff : SQLITE_OK;
        if (code != SQLITE_OK && code != SQLITE_ROW && code != SQLITE_DONE) {
            if (code == SQLITE_CORRUPT || code == SQLITE_NOTADB) {
                kind = StorageError::Kind::Damaged;
            }
            message += " (" + std::string(sqlite3_errmsg(database.get())) + ")";
        }
        throw StorageError(message, kind);
    }

    [[noreturn]] void FailDamaged(const std::string& what) const {
        Fail(what, StorageError::Kind::Damaged);
    }

    [[noreturn]] void FailKey(std::string_view key, const std::string& what) const {
        FailStoredKey(file, key, what);
    }

    void Execute(const char* sql, const char* what) {
        if (sqlite3_exec(database.get(), sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
            Fail(what);
        }
    }

    void Prepare(Statement& statement, const char* sql) {
        if (sqlite3_prepare_v3(database.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, statement.out(),
                               nullptr) != SQLITE_OK) {
            Fail("cannot prepare its statements");
        }
    }

    // Runs a statement that returns no rows.
    void Run(StatementUse& use, const char* what) {
        if (use.Step() != SQLITE_DONE) {
            Fail(what);
        }
    }

    // The same for a statement on one key; the key is quoted only for the message, as a
    // save writes hundreds of keys.
    void RunForKey(StatementUse& use, const char* what, std::string_view key) {
        if (use.Step() != SQLITE_DONE) {
            Fail(std::string(what) + " " + QuotedExcerpt(key));
        }
    }

    // Inside a batch, a failed write may have made SQLite roll the whole transaction back.
    // Writing on would store the rest of the batch key by key, so refuse instead.
    void CheckBatchAlive() const {
        if (batchOpen && sqlite3_get_autocommit(database.get()) != 0) {
            Fail("the open batch was rolled back after an earlier error");
        }
    }

    void Open();
    void OpenImage(std::span<unsigned char> buffer, std::size_t size);
    // The checks and the statements every store needs once its database is open.
    void CheckAndPrepare();
    void CheckLayout();
    void CheckIntegrity();
    void RollbackBatch() noexcept;
};

// Builds an empty store (its table and format version) under a second name and then gives
// it the store's name in one step, so that a start killed at any moment leaves either no
// store or a complete one. A link is made rather than a rename so that a store another
// process created meanwhile is never replaced.
void CreateStoreFile(const std::filesystem::path& file) {
    const std::filesystem::path creation = CreationFileOf(file);
    RemoveWithJournals(creation);  // left by a start killed while creating
    {
        Connection database;
        // Nothing half-made stays behind: a full disk must not leave an empty file that
        // the next start would have to clear away.
        auto fail = [&](const char* what) {
            std::string message = "Key-value store " + Quoted(file.string()) + ": " + what;
            if (database.get() != nullptr) {
                message += " (" + std::string(sqlite3_errmsg(database.get())) + ")";
            }
            sqlite3_close(database.get());
            *database.out() = nullptr;
            RemoveWithJournals(creation);
            throw StorageError(message);
        };
        if (sqlite3_open_v2(creation.c_str(), database.out(),
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
            fail("cannot create the file");
        }
        // Made in the write-ahead log's format, so that opening it later changes nothing in
        // it, and without syncs: the checkpoint moves the log into the file, and one sync
        // below makes it durable before it takes its name.
        const std::string sql =
            std::string("PRAGMA synchronous=OFF; PRAGMA locking_mode=EXCLUSIVE; ") +
            "PRAGMA journal_mode=WAL; " + "BEGIN IMMEDIATE; " + kCreateSchema +
            "; PRAGMA user_version=" + std::to_string(kSchemaVersion) + "; COMMIT";
        if (sqlite3_exec(database.get(), sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
            fail("cannot create its table");
        }
        // The whole log into the file, or no file: the name must never get a store whose
        // table is still in a log beside another name.
        int logFrames = -1;
        int movedFrames = -1;
        if (sqlite3_wal_checkpoint_v2(database.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE,
                                      &logFrames, &movedFrames) != SQLITE_OK ||
            movedFrames != logFrames) {
            fail("cannot finish the file");
        }
        if (sqlite3_close(database.get()) != SQLITE_OK) {
            fail("cannot finish the file");
        }
        *database.out() = nullptr;
    }
    if (!SyncFile(creation)) {
        RemoveWithJournals(creation);
        throw StorageError("Key-value store " + Quoted(file.string()) +
                           ": cannot write the new file to the disk");
    }
    std::error_code error;
    std::filesystem::create_hard_link(creation, file, error);
    if (error && !std::filesystem::exists(file)) {
        // A file system without hard links: a rename is the next best single step.
        std::filesystem::rename(creation, file, error);
        if (error) {
            RemoveWithJournals(creation);
            throw StorageError("Key-value store " + Quoted(file.string()) +
                               ": cannot create the file (" + error.message() + ")");
        }
    }
    RemoveWithJournals(creation);
}

void KeyValueStore::Impl::Open() {
    // Only a name that does not exist at all is a first run. Whatever else is there and is
    // not a store file (a link that leads nowhere, a pipe, a device) is refused as the
    // player's store gone wrong: replacing it with a new store would lose the way to it.
    std::error_code error;
    const std::filesystem::file_status name = std::filesystem::symlink_status(file, error);
    if (error && error != std::errc::no_such_file_or_directory) {
        Fail("the path cannot be reached (" + error.message() + ")");
    }
    if (!std::filesystem::exists(name)) {
        CreateStoreFile(file);
    } else {
        const std::filesystem::file_status target = std::filesystem::status(file, error);
        if (std::filesystem::is_directory(target)) {
            Fail("the path is a folder, not a store file");
        }
        if (!std::filesystem::exists(target)) {
            std::error_code unread;
            const std::filesystem::path to = std::filesystem::read_symlink(file, unread);
            FailDamaged("the path is a link to " + Quoted(to.string()) +
                        ", which does not exist; it was left untouched");
        }
        if (!std::filesystem::is_regular_file(target)) {
            FailDamaged(
                "the path is not a file but a device, pipe or socket; it was left "
                "untouched");
        }
    }
    // Never creates: the file exists, and a file that vanished meanwhile is not made anew.
    // A store is used from one thread only: SQLite's own locks on the connection would only
    // cost every statement two mutex calls.
    if (sqlite3_open_v2(file.c_str(), database.out(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        Fail("cannot open the file");
    }
    sqlite3_extended_result_codes(database.get(), 1);
    // SQLite quietly opens a write-protected file read-only; every save would then fail.
    if (sqlite3_db_readonly(database.get(), "main") == 1) {
        Fail("the file cannot be written");
    }
    // The first read takes a lock on the file that is held until the store closes: a
    // second store on the same file (another running copy, say) would otherwise write its
    // saves in between ours. Holding it also spares every read the locking system calls
    // and keeps the log's index in memory instead of a shared file. A store that is just
    // closing is waited for briefly.
    sqlite3_busy_timeout(database.get(), 500);
    Execute("PRAGMA locking_mode=EXCLUSIVE", "cannot lock the file");
    CheckAndPrepare();
}

void KeyValueStore::Impl::OpenImage(std::span<unsigned char> buffer, std::size_t size) {
    inMemory = true;
    if (size > buffer.size()) {
        throw std::logic_error("Key-value store image larger than its buffer");
    }
    if (sqlite3_open_v2(":memory:", database.out(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        Fail("cannot open a store in memory");
    }
    sqlite3_extended_result_codes(database.get(), 1);
    // No flags: the buffer is never freed or moved by SQLite, and the database grows in
    // place up to the buffer's end.
    if (sqlite3_deserialize(database.get(), "main", buffer.data(), static_cast<sqlite3_int64>(size),
                            static_cast<sqlite3_int64>(buffer.size()), 0) != SQLITE_OK) {
        Fail("cannot read the image");
    }
    // As a file store does: the lock of the first read is kept until the store closes, so
    // that SQLite keeps its page cache between statements instead of checking the image's
    // change counter and dropping the cache at every one.
    Execute("PRAGMA locking_mode=EXCLUSIVE", "cannot lock the image");
    if (size == 0) {
        const std::string sql = std::string("BEGIN IMMEDIATE; ") + kCreateSchema +
                                "; PRAGMA user_version=" + std::to_string(kSchemaVersion) +
                                "; COMMIT";
        Execute(sql.c_str(), "cannot create its table");
    }
    CheckAndPrepare();
}

void KeyValueStore::Impl::CheckAndPrepare() {
    CheckLayout();
    CheckIntegrity();

    // Write-ahead log: a commit appends to the log, and a crash at any point leaves either
    // the whole transaction or none of it. With synchronous=NORMAL a commit is not synced to
    // the disk: it survives the process being killed (the log is in the operating system's
    // cache), while a power loss may lose the last commits but never keeps half of one.
    // Syncs happen at checkpoints only, which keeps a save far below a frame.
    Statement journal;
    Prepare(journal, inMemory ? "PRAGMA journal_mode=MEMORY" : "PRAGMA journal_mode=WAL");
    std::string mode;
    {
        StatementUse use(journal);
        if (use.Step() != SQLITE_ROW) {
            Fail("cannot choose its journal");
        }
        mode = reinterpret_cast<const char*>(sqlite3_column_text(use.get(), 0));
    }
    // Should the file system refuse the log, the rollback journal stays; syncing every
    // commit keeps the same guarantees there, at a higher cost.
    // A store in memory keeps its journal in memory too.
    if (!inMemory) {
        Execute(mode == "wal" ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL",
                "cannot set its sync mode");
    }

    Prepare(select, "SELECT value FROM entries WHERE key = ?1");
    Prepare(keys, "SELECT key FROM entries ORDER BY key");
    Prepare(all, "SELECT key, value FROM entries ORDER BY key");
    Prepare(upsert, "INSERT OR REPLACE INTO entries (key, value) VALUES (?1, ?2)");
    Prepare(remove, "DELETE FROM entries WHERE key = ?1");
    Prepare(removeAll, "DELETE FROM entries");
    Prepare(begin, "BEGIN IMMEDIATE");
    Prepare(commit, "COMMIT");
    Prepare(rollback, "ROLLBACK");
}

// Only reads: accepts a database in our own format and refuses anything else before a byte
// of it is written. The store's name only ever holds a complete store (CreateStoreFile), so
// an empty database there is a store that was cut short or emptied, not a new one.
void KeyValueStore::Impl::CheckLayout() {
    Statement version;
    Prepare(version, "PRAGMA user_version");
    int fileVersion = 0;
    {
        StatementUse use(version);
        // The first read of the file: a file that is not a database, or one that another
        // store holds, fails here.
        int result = use.Step();
        if ((result & 0xff) == SQLITE_BUSY) {
            Fail("the file is in use by another open store (in this or another process)");
        }
        if (result != SQLITE_ROW) {
            FailDamaged("the file cannot be read as a key-value store");
        }
        fileVersion = sqlite3_column_int(use.get(), 0);
    }
    Statement tables;
    Prepare(tables, "SELECT name FROM sqlite_master WHERE type = 'table'");
    std::vector<std::string> names;
    {
        StatementUse use(tables);
        int result;
        while ((result = use.Step()) == SQLITE_ROW) {
            names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(use.get(), 0)));
        }
        if (result != SQLITE_DONE) {
            FailDamaged("the file cannot be read as a key-value store");
        }
    }
    if (fileVersion == 0 && names.empty()) {
        FailDamaged("the file holds no store: it was cut short or emptied; it was left untouched");
    }
    if (fileVersion != kSchemaVersion || names != std::vector<std::string>{"entries"}) {
        Fail("the file is a database of another kind or format (version " +
             std::to_string(fileVersion) + "); it was left untouched");
    }
}

// SQLite's integrity check reads every page of the file: a file cut short or overwritten in
// part is found here, before any of its keys is believed. The quick check is not enough: it
// passes keys out of order, and a save written into such a file is lost to the next lookup.
// On a store of a few hundred keys the full check takes a fraction of a millisecond.
void KeyValueStore::Impl::CheckIntegrity() {
    Statement check;
    Prepare(check, "PRAGMA integrity_check(1)");
    StatementUse use(check);
    const int result = use.Step();
    if (result != SQLITE_ROW) {
        FailDamaged("the file is damaged and cannot be read; it was left untouched");
    }
    const char* verdict = reinterpret_cast<const char*>(sqlite3_column_text(use.get(), 0));
    if (verdict == nullptr || std::string_view(verdict) != "ok") {
        FailDamaged("the file is damaged (" + QuotedExcerpt(verdict ? verdict : "") +
                    "); it was left untouched");
    }
}

void KeyValueStore::Impl::RollbackBatch() noexcept {
    batchOpen = false;
    // SQLite may already have rolled back after a failed write.
    if (sqlite3_get_autocommit(database.get()) == 0) {
        StatementUse use(rollback);
        use.Step();
    }
}

KeyValueStore::KeyValueStore(const std::filesystem::path& file)
    : _impl(std::make_unique<Impl>(file)) {
    _impl->Open();
}

KeyValueStore KeyValueStore::OpenInFolder(const std::filesystem::path& folder) {
    return KeyValueStore(folder / kFileName);
}

KeyValueStore::KeyValueStore(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}

KeyValueStore KeyValueStore::InMemory(std::span<unsigned char> buffer, std::size_t size,
                                      const std::string& name) {
    // A store file is in WAL mode (bytes 18 and 19 of its header hold 2); memory has no log,
    // and SQLite reads such an image only in rollback mode, which these bytes then say. A
    // refused image gets its own mark back once the database is closed.
    const bool walMark = size >= 20 && buffer[18] == 2 && buffer[19] == 2;
    if (walMark) {
        buffer[18] = 1;
        buffer[19] = 1;
    }
    auto impl = std::make_unique<Impl>(name);
    try {
        impl->OpenImage(buffer, size);
    } catch (...) {
        impl.reset();
        if (walMark) {
            buffer[18] = 2;
            buffer[19] = 2;
        }
        throw;
    }
    return KeyValueStore(std::move(impl));
}

bool KeyValueStore::inMemory() const {
    return _impl->inMemory;
}

KeyValueStore::KeyValueStore(KeyValueStore&&) noexcept = default;
KeyValueStore& KeyValueStore::operator=(KeyValueStore&&) noexcept = default;
KeyValueStore::~KeyValueStore() = default;

const std::filesystem::path& KeyValueStore::file() const {
    return _impl->file;
}

std::int64_t KeyValueStore::changeCount() const {
    return sqlite3_total_changes64(_impl->database.get());
}

std::int64_t KeyValueStore::GetInt(std::string_view key, std::int64_t defaultValue) const {
    StatementUse use(_impl->select);
    use.BindText(1, key);
    int result = use.Step();
    if (result == SQLITE_DONE) {
        return defaultValue;
    }
    if (result != SQLITE_ROW) {
        _impl->Fail("cannot read the key " + QuotedExcerpt(key));
    }
    if (const int type = sqlite3_column_type(use.get(), 0); type != SQLITE_INTEGER) {
        _impl->FailKey(key, "holds " + StoredType(type) + ", not an integer");
    }
    return sqlite3_column_int64(use.get(), 0);
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    StatementUse use(_impl->select);
    use.BindText(1, key);
    int result = use.Step();
    if (result == SQLITE_DONE) {
        return std::string(defaultValue);
    }
    if (result != SQLITE_ROW) {
        _impl->Fail("cannot read the key " + QuotedExcerpt(key));
    }
    if (const int type = sqlite3_column_type(use.get(), 0); type != SQLITE_TEXT) {
        _impl->FailKey(key, "holds " + StoredType(type) + ", not a text");
    }
    const char* text = reinterpret_cast<const char*>(sqlite3_column_text(use.get(), 0));
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(use.get(), 0)));
}

bool KeyValueStore::HasKey(std::string_view key) const {
    StatementUse use(_impl->select);
    use.BindText(1, key);
    int result = use.Step();
    if (result != SQLITE_ROW && result != SQLITE_DONE) {
        _impl->Fail("cannot read the key " + QuotedExcerpt(key));
    }
    return result == SQLITE_ROW;
}

std::vector<std::string> KeyValueStore::Keys() const {
    StatementUse use(_impl->keys);
    std::vector<std::string> found;
    int result;
    while ((result = use.Step()) == SQLITE_ROW) {
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(use.get(), 0));
        found.emplace_back(text, static_cast<std::size_t>(sqlite3_column_bytes(use.get(), 0)));
    }
    if (result != SQLITE_DONE) {
        _impl->Fail("cannot list its keys");
    }
    return found;
}

KeyValueStore::Contents KeyValueStore::ReadAll() const {
    StatementUse use(_impl->all);
    Contents contents;
    contents._file = _impl->file;
    // Room for a save's entries at once (somewhat over a hundred keys): every allocation
    // counts in a reader that a fuzzer runs thousands of times a second.
    contents._entries.reserve(192);
    contents._bytes.reserve(4096);
    auto append = [&](const unsigned char* bytes, int size, std::uint32_t& at,
                      std::uint32_t& length) {
        if (contents._bytes.size() + static_cast<std::size_t>(size) >
            std::numeric_limits<std::uint32_t>::max()) {
            _impl->Fail("cannot read its keys: they do not fit in memory");
        }
        at = static_cast<std::uint32_t>(contents._bytes.size());
        length = static_cast<std::uint32_t>(size);
        contents._bytes.append(reinterpret_cast<const char*>(bytes),
                               static_cast<std::size_t>(size));
    };
    int result;
    while ((result = use.Step()) == SQLITE_ROW) {
        Contents::Entry entry;
        append(sqlite3_column_text(use.get(), 0), sqlite3_column_bytes(use.get(), 0), entry.keyAt,
               entry.keySize);
        entry.textKey = sqlite3_column_type(use.get(), 0) == SQLITE_TEXT;
        entry.type = sqlite3_column_type(use.get(), 1);
        if (entry.type == SQLITE_INTEGER) {
            entry.integer = sqlite3_column_int64(use.get(), 1);
        } else if (entry.type == SQLITE_TEXT) {
            append(sqlite3_column_text(use.get(), 1), sqlite3_column_bytes(use.get(), 1),
                   entry.textAt, entry.textSize);
        }
        contents._entries.push_back(entry);
    }
    if (result != SQLITE_DONE) {
        _impl->Fail("cannot read its keys");
    }
    std::size_t slots = 8;
    while (slots < 2 * contents._entries.size()) {
        slots *= 2;
    }
    contents._slots.assign(slots, 0);
    const std::size_t mask = slots - 1;
    for (std::size_t index = 0; index < contents._entries.size(); ++index) {
        Contents::Entry& entry = contents._entries[index];
        entry.hash = std::hash<std::string_view>{}(contents.KeyOf(entry));
        if (!entry.textKey) {
            continue;
        }
        std::size_t slot = entry.hash & mask;
        while (contents._slots[slot] != 0) {
            slot = (slot + 1) & mask;
        }
        contents._slots[slot] = static_cast<std::uint32_t>(index + 1);
    }
    return contents;
}

const KeyValueStore::Contents::Entry* KeyValueStore::Contents::Find(std::string_view key) const {
    if (_slots.empty()) {
        return nullptr;
    }
    const std::size_t hash = std::hash<std::string_view>{}(key);
    const std::size_t mask = _slots.size() - 1;
    for (std::size_t slot = hash & mask; _slots[slot] != 0; slot = (slot + 1) & mask) {
        const Entry& entry = _entries[_slots[slot] - 1];
        if (entry.hash == hash && KeyOf(entry) == key) {
            return &entry;
        }
    }
    return nullptr;
}

std::int64_t KeyValueStore::Contents::GetInt(std::string_view key,
                                             std::int64_t defaultValue) const {
    const Entry* entry = Find(key);
    if (entry == nullptr) {
        return defaultValue;
    }
    if (entry->type != SQLITE_INTEGER) {
        FailStoredKey(_file, key, "holds " + StoredType(entry->type) + ", not an integer");
    }
    return entry->integer;
}

std::string KeyValueStore::Contents::GetString(std::string_view key,
                                               std::string_view defaultValue) const {
    const Entry* entry = Find(key);
    if (entry == nullptr) {
        return std::string(defaultValue);
    }
    if (entry->type != SQLITE_TEXT) {
        FailStoredKey(_file, key, "holds " + StoredType(entry->type) + ", not a text");
    }
    return std::string(TextOf(*entry));
}

bool KeyValueStore::Contents::HasKey(std::string_view key) const {
    return Find(key) != nullptr;
}

bool KeyValueStore::Contents::HoldsInt(std::string_view key, std::int64_t value) const {
    const Entry* entry = Find(key);
    return entry != nullptr && entry->type == SQLITE_INTEGER && entry->integer == value;
}

bool KeyValueStore::Contents::HoldsString(std::string_view key, std::string_view value) const {
    const Entry* entry = Find(key);
    return entry != nullptr && entry->type == SQLITE_TEXT && TextOf(*entry) == value;
}

std::vector<std::string_view> KeyValueStore::Contents::Keys() const {
    std::vector<std::string_view> keys;
    keys.reserve(_entries.size());
    for (const Entry& entry : _entries) {
        keys.push_back(KeyOf(entry));
    }
    return keys;
}

void KeyValueStore::BackupTo(const std::filesystem::path& copy) const {
    if (_impl->batchOpen) {
        throw std::logic_error("Key-value store " + Quoted(_impl->file.string()) +
                               ": a copy cannot be made while a batch is open");
    }
    const std::filesystem::path building = CreationFileOf(copy);
    RemoveWithJournals(building);
    auto fail = [&](const std::string& reason) {
        RemoveWithJournals(building);
        throw StorageError("Key-value store " + Quoted(_impl->file.string()) +
                           ": cannot write its copy " + Quoted(copy.string()) + " (" + reason +
                           ")");
    };
    {
        Connection target;
        if (sqlite3_open_v2(building.c_str(), target.out(),
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
            fail(target.get() ? sqlite3_errmsg(target.get()) : "cannot create the file");
        }
        sqlite3_backup* backup =
            sqlite3_backup_init(target.get(), "main", _impl->database.get(), "main");
        if (backup == nullptr) {
            fail(sqlite3_errmsg(target.get()));
        }
        const int stepped = sqlite3_backup_step(backup, -1);
        const int finished = sqlite3_backup_finish(backup);
        if (stepped != SQLITE_DONE || finished != SQLITE_OK) {
            fail(sqlite3_errstr(stepped != SQLITE_DONE ? stepped : finished));
        }
    }
    // The copy takes its name in one step: a kill meanwhile leaves the previous copy.
    std::error_code error;
    std::filesystem::rename(building, copy, error);
    if (error) {
        fail(error.message());
    }
    RemoveWithJournals(building);
}

void KeyValueStore::SetInt(std::string_view key, std::int64_t value) {
    _impl->CheckBatchAlive();
    StatementUse use(_impl->upsert);
    use.BindText(1, key);
    use.BindInt(2, value);
    _impl->RunForKey(use, "cannot write the key", key);
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
    _impl->CheckBatchAlive();
    StatementUse use(_impl->upsert);
    use.BindText(1, key);
    use.BindText(2, value);
    _impl->RunForKey(use, "cannot write the key", key);
}

void KeyValueStore::DeleteKey(std::string_view key) {
    _impl->CheckBatchAlive();
    StatementUse use(_impl->remove);
    use.BindText(1, key);
    _impl->RunForKey(use, "cannot delete the key", key);
}

void KeyValueStore::DeleteAll() {
    _impl->CheckBatchAlive();
    StatementUse use(_impl->removeAll);
    _impl->Run(use, "cannot delete its keys");
}

KeyValueStore::Batch KeyValueStore::BeginBatch() {
    if (_impl->batchOpen) {
        throw std::logic_error("Key-value store " + Quoted(_impl->file.string()) +
                               ": a batch is already open");
    }
    StatementUse use(_impl->begin);
    _impl->Run(use, "cannot start a batch");
    _impl->batchOpen = true;
    return Batch(_impl.get());
}

KeyValueStore::Batch::Batch(Batch&& other) noexcept : _store(other._store) {
    other._store = nullptr;
}

KeyValueStore::Batch::~Batch() {
    if (_store != nullptr) {
        _store->RollbackBatch();
    }
}

void KeyValueStore::Batch::Commit() {
    if (_store == nullptr) {
        throw std::logic_error("Key-value store batch committed twice or after a move");
    }
    Impl* store = _store;
    _store = nullptr;
    store->CheckBatchAlive();  // a rolled-back batch must not report success
    bool committed;
    {
        StatementUse use(store->commit);
        committed = use.Step() == SQLITE_DONE;
    }
    if (!committed) {
        std::string reason = sqlite3_errmsg(store->database.get());
        store->RollbackBatch();
        throw StorageError("Key-value store " + Quoted(store->file.string()) +
                           ": cannot store the batch (" + reason + "); none of it was stored");
    }
    store->batchOpen = false;
}

}  // namespace engine
