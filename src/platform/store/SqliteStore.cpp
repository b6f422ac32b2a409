/*
 * Holds integer and text values in memory over one SQLite table. Opening checks the file, loads
 * its records into a map and prepares the statements that later writes reuse. Setters and
 * deletions only fill pending_, which lookups consult before values_; Flush writes that batch in
 * one transaction and then folds it into values_. A file found damaged is moved away and opening
 * is tried once more, while a record with a wrong checksum moves to a side key.
 */
#include "platform/store/SqliteStore.h"

#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <limits>
#include <utility>

#include "engine/Log.h"
#include "engine/WallClock.h"
#include "platform/files/Files.h"

namespace platform {
namespace {

constexpr int kKindInt = 0;
constexpr int kKindString = 1;
// Another connection holding the write lock is waited for this long before a flush gives up.
constexpr int kBusyTimeoutMs = 1000;

struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

struct DatabaseDeleter {
    // The v2 close tolerates statements that are still open: the connection lives on until the
    // last one is finalized.
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Database = std::unique_ptr<sqlite3, DatabaseDeleter>;

// What went wrong while opening: a damaged file is set aside, anything else (no permission, the
// file locked by someone else, a full disk) must leave the file alone.
struct OpenError {
    bool damaged = false;
    std::string message;
};

bool IsDamage(int code) {
    // Extended codes carry the primary code in their low byte: SQLITE_CORRUPT_INDEX is 779, and
    // 779 & 0xff = 11, SQLITE_CORRUPT. SQLITE_BUSY is not listed, so a lock held elsewhere does
    // not count as damage.
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT ||
           primary == SQLITE_ERROR;
}

OpenError Failure(sqlite3* db, int code, const std::string& step) {
    // sqlite3_errmsg describes the latest call on the connection, so this has to run before
    // another one is made.
    return {IsDamage(code), step + ": " + sqlite3_errmsg(db)};
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text == nullptr ? std::string() : std::string(text, sqlite3_column_bytes(statement, column));
}

// Runs a statement that returns at most one text row (a pragma); the row, or an error.
std::optional<OpenError> QueryText(sqlite3* db, const char* sql, std::string& result) {
    sqlite3_stmt* raw = nullptr;
    int code = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    Statement statement(raw);
    if (code != SQLITE_OK) {
        return Failure(db, code, sql);
    }
    code = sqlite3_step(statement.get());
    if (code == SQLITE_ROW) {
        result = ColumnText(statement.get(), 0);
        // Lets a one-row statement run to its end. A further row, as quick_check gives for several
        // findings, is no error, but only the first is kept. Without a row `result` stays
        // unchanged.
        code = sqlite3_step(statement.get());
    }
    if (code != SQLITE_DONE && code != SQLITE_ROW) {
        return Failure(db, code, sql);
    }
    return std::nullopt;
}

std::optional<OpenError> Prepare(sqlite3* db, const char* sql, Statement& out) {
    sqlite3_stmt* raw = nullptr;
    const int code = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    out.reset(raw);
    if (code != SQLITE_OK) {
        return Failure(db, code, sql);
    }
    return std::nullopt;
}

}  // namespace

// Stands outside the unnamed namespace because the header declares it for a member of SqliteStore.
struct SqliteStatements {
    Statement begin;
    Statement commit;
    Statement rollback;
    Statement upsert;
    Statement remove;
};

namespace {

struct Opened {
    Database db;
    std::unique_ptr<SqliteStatements> statements;
    std::map<std::string, std::variant<int32_t, std::string>> values;
    // Records whose checksum does not match, as key and stored text.
    std::vector<std::pair<std::string, std::string>> damaged;
};

// FNV-1a over the key, the kind and the value's text: damage inside a record shows as a mismatch.
sqlite3_int64 Checksum(const std::string& key, int kind, const std::string& value) {
    // LoadValues compares this with the stored number, so a change to the mixing would make
    // existing records count as damaged.
    uint64_t hash = 0xcbf29ce484222325ULL;
    auto mix = [&hash](const std::string& bytes) {
        for (const unsigned char c : bytes) {
            hash = (hash ^ c) * 0x100000001b3ULL;
        }
        // The extra byte ends each part. Without it key "a", kind 1, value "1x" and key "a1", kind
        // 1, value "x" would both hash the bytes "a11x".
        hash = (hash ^ 0xffU) * 0x100000001b3ULL;
    };
    mix(key);
    mix(std::to_string(kind));
    mix(value);
    return static_cast<sqlite3_int64>(hash);
}

// Stores written before records carried checksums have no such column; their records are read as
// they are and get a checksum when next written.
std::optional<OpenError> LoadValues(sqlite3* db, bool withChecksums, Opened& opened) {
    Statement select;
    const char* sql = withChecksums ? "SELECT key, kind, int_value, text_value, checksum FROM kv"
                                    : "SELECT key, kind, int_value, text_value, NULL FROM kv";
    if (auto error = Prepare(db, sql, select)) {
        return error;
    }
    int code = SQLITE_ROW;
    while ((code = sqlite3_step(select.get())) == SQLITE_ROW) {
        std::string key = ColumnText(select.get(), 0);
        const int kind = sqlite3_column_int(select.get(), 1);
        const sqlite3_int64 number = sqlite3_column_int64(select.get(), 2);
        // An integer is checked by its decimal text, 42 as "42", the same form that WritePending
        // hashes.
        const std::string text = kind == kKindInt ? std::to_string(number) : ColumnText(select.get(), 3);
        if (sqlite3_column_type(select.get(), 4) != SQLITE_NULL &&
            sqlite3_column_int64(select.get(), 4) != Checksum(key, kind, text)) {
            opened.damaged.emplace_back(std::move(key), text);
        } else if (kind == kKindInt && number >= std::numeric_limits<int32_t>::min() &&
                   number <= std::numeric_limits<int32_t>::max()) {
            opened.values.emplace(std::move(key), static_cast<int32_t>(number));
        } else if (kind == kKindString) {
            opened.values.emplace(std::move(key), text);
        } else {
            // Reached for an unknown kind or an integer outside 32 bits, such as 3000000000. The
            // row stays in the table but not in memory, so its key reads as absent until it is
            // written again.
            engine::LogWarning("store: skipping unreadable record " + engine::QuotedPrefix(key));
        }
    }
    if (code != SQLITE_DONE) {
        return Failure(db, code, "reading the store");
    }
    return std::nullopt;
}

std::optional<OpenError> TryOpen(const std::string& path, Opened& opened) {
    sqlite3* raw = nullptr;
    int code = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    opened.db.reset(raw);
    if (code != SQLITE_OK) {
        return OpenError{false,
                         "cannot open: " + std::string(raw ? sqlite3_errmsg(raw) : sqlite3_errstr(code))};
    }
    sqlite3* db = opened.db.get();
    sqlite3_busy_timeout(db, kBusyTimeoutMs);

    // Everything is checked before the first write, so a damaged file is set aside as it was found.
    std::string check;
    if (auto error = QueryText(db, "PRAGMA quick_check", check)) {
        return error;
    }
    if (check != "ok") {
        return OpenError{true, "integrity check failed: " + check};
    }
    std::string ignored;
    if (auto error = QueryText(db,
                               "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, "
                               "kind INTEGER NOT NULL, int_value INTEGER, text_value TEXT, checksum INTEGER)",
                               ignored)) {
        return error;
    }
    std::string columns;
    if (auto error =
            QueryText(db, "SELECT count(*) FROM pragma_table_info('kv') WHERE name = 'checksum'", columns)) {
        return error;
    }
    const bool withChecksums = columns == "1";
    if (auto error = LoadValues(db, withChecksums, opened)) {
        return error;
    }
    // The column is added after the rows are read; they get NULL in it, which LoadValues accepts
    // unchecked. The upsert below names the column, so it must exist before the statements are
    // prepared.
    if (!withChecksums) {
        if (auto error = QueryText(db, "ALTER TABLE kv ADD COLUMN checksum INTEGER", ignored)) {
            return error;
        }
    }

    auto statements = std::make_unique<SqliteStatements>();
    // BEGIN IMMEDIATE takes the write lock at once, so a busy database fails a flush before the
    // first record is written.
    const std::pair<Statement*, const char*> sql[] = {
        {&statements->begin, "BEGIN IMMEDIATE"},
        {&statements->commit, "COMMIT"},
        {&statements->rollback, "ROLLBACK"},
        {&statements->upsert,
         "INSERT INTO kv (key, kind, int_value, text_value, checksum) VALUES (?1, ?2, ?3, ?4, ?5) "
         "ON CONFLICT (key) DO UPDATE SET kind = ?2, int_value = ?3, text_value = ?4, checksum = ?5"},
        {&statements->remove, "DELETE FROM kv WHERE key = ?1"},
    };
    for (const auto& [statement, text] : sql) {
        if (auto error = Prepare(db, text, *statement)) {
            return error;
        }
    }
    opened.statements = std::move(statements);
    std::string mode;
    if (auto error = QueryText(db, "PRAGMA journal_mode=WAL", mode)) {
        return error;
    }
    if (mode != "wal") {
        engine::LogWarning("store: write-ahead log unavailable, journal mode is " + mode);
    }
    return QueryText(db, "PRAGMA synchronous=FULL", mode);
}

// Keeps the damaged file (and its log) for inspection and clears the way for a fresh store.
void SetAside(const std::string& path) {
    // Each damaged file keeps its own copy: a later damage must not replace an earlier one.
    const std::string base = path + ".corrupt-" + engine::StampForName(engine::Now());
    std::string aside = base;
    // Tries the base name, then "-2", "-3" and so on. The log's name is tested too, since SQLite
    // would pair a leftover log with the file moved here.
    for (int n = 2; Exists(aside) || Exists(aside + "-wal"); ++n) {
        aside = base + "-" + std::to_string(n);
    }
    if (std::rename(path.c_str(), aside.c_str()) != 0) {
        RemoveFile(path);
    }
    // SQLite finds a log by the database's name plus "-wal", so the log has to move along under
    // the matching name and must not stay beside the fresh store.
    if (Exists(path + "-wal") && std::rename((path + "-wal").c_str(), (aside + "-wal").c_str()) != 0) {
        RemoveFile(path + "-wal");
    }
    // This is only the index of the log, which SQLite can rebuild, so it is not kept.
    RemoveFile(path + "-shm");
    engine::LogError("store: damaged file kept as " + aside + ", starting empty");
}

// Steps a statement that returns no rows and readies it for the next use.
bool Run(sqlite3_stmt* statement) {
    const int code = sqlite3_step(statement);
    // The reset makes the statement ready to be bound again; clearing drops the pointers that
    // WritePending binds without a copy.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return code == SQLITE_DONE;
}

}  // namespace

std::unique_ptr<SqliteStore> SqliteStore::Open(const std::string& path) {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (!folder.empty() && !CreateDirectories(folder.string())) {
        engine::LogError("store: cannot create the folder of " + path);
        return nullptr;
    }
    Opened opened;
    std::optional<OpenError> error = TryOpen(path, opened);
    if (error && error->damaged) {
        engine::LogError("store: " + path + " is unreadable (" + error->message + ")");
        // Closes the first connection before the file is renamed and drops what a partial read may
        // have loaded, so the second try starts from nothing.
        opened = Opened();
        SetAside(path);
        error = TryOpen(path, opened);
    }
    if (error) {
        engine::LogError("store: cannot open " + path + " (" + error->message + ")");
        return nullptr;
    }
    std::unique_ptr<SqliteStore> store(
        new SqliteStore(path, opened.db.release(), std::move(opened.statements), std::move(opened.values)));
    store->SetAsideDamaged(opened.damaged);
    return store;
}

void SqliteStore::SetAsideDamaged(const std::vector<std::pair<std::string, std::string>>& damaged) {
    if (damaged.empty()) {
        return;
    }
    const std::string stamp = engine::StampForName(engine::Now());
    for (const auto& [key, text] : damaged) {
        std::string aside = key + ".unreadable-" + stamp;
        // HasKey also sees the entries queued by this loop, so a name taken a moment ago is passed
        // over as well.
        for (int n = 2; HasKey(aside); ++n) {
            aside = key + ".unreadable-" + stamp + "-" + std::to_string(n);
        }
        engine::LogError("store: record " + engine::QuotedPrefix(key) +
                         " fails its checksum; its text is kept as " + engine::QuotedPrefix(aside, 200));
        // Copy and deletion wait in the same batch, so one transaction stores both or neither; if
        // the Flush below fails, they stay pending. An integer is kept as its decimal text.
        pending_[aside] = Value(text);
        pending_[key] = std::nullopt;
    }
    Flush();
}

SqliteStore::SqliteStore(std::string path, sqlite3* db, std::unique_ptr<SqliteStatements> statements,
                         std::map<std::string, Value> values)
    : path_(std::move(path)), db_(db), statements_(std::move(statements)), values_(std::move(values)) {}

// Does not flush: what is still in pending_ goes with the object, so a caller that wants it stored
// calls Flush first.
SqliteStore::~SqliteStore() {
    statements_.reset();
    sqlite3_close_v2(db_);
}

const SqliteStore::Value* SqliteStore::Find(const std::string& key) const {
    // A pending entry wins over the loaded one. With 5 in values_ and a deletion pending, the key
    // reads as absent, so GetInt gives the default.
    if (auto it = pending_.find(key); it != pending_.end()) {
        return it->second ? &*it->second : nullptr;
    }
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

int32_t SqliteStore::GetInt(const std::string& key, int32_t defaultValue) const {
    const Value* value = Find(key);
    // Kinds are not converted: a key holding the string "7" gives the default here, although
    // HasKey reports it as present.
    return value && std::holds_alternative<int32_t>(*value) ? std::get<int32_t>(*value) : defaultValue;
}

std::string SqliteStore::GetString(const std::string& key, const std::string& defaultValue) const {
    const Value* value = Find(key);
    return value && std::holds_alternative<std::string>(*value) ? std::get<std::string>(*value)
                                                                : defaultValue;
}

bool SqliteStore::HasKey(const std::string& key) const {
    return Find(key) != nullptr;
}

void SqliteStore::SetInt(const std::string& key, int32_t value) {
    pending_[key] = Value(value);
}

void SqliteStore::SetString(const std::string& key, const std::string& value) {
    pending_[key] = Value(value);
}

void SqliteStore::DeleteKey(const std::string& key) {
    pending_[key] = std::nullopt;
}

// Leaves pending_ as it is. After a false return the transaction may still be open; ending it is
// left to Flush.
bool SqliteStore::WritePending() {
    if (!Run(statements_->begin.get())) {
        return false;
    }
    for (const auto& [key, value] : pending_) {
        sqlite3_stmt* statement = value ? statements_->upsert.get() : statements_->remove.get();
        // SQLITE_STATIC means that SQLite does not copy the bytes. They belong to pending_, which
        // must not change before Run has cleared the bindings.
        sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (value && std::holds_alternative<int32_t>(*value)) {
            const int32_t number = std::get<int32_t>(*value);
            sqlite3_bind_int(statement, 2, kKindInt);
            sqlite3_bind_int(statement, 3, number);
            // The unused column is set to NULL, so a key that turns from text into an integer
            // keeps no old text.
            sqlite3_bind_null(statement, 4);
            sqlite3_bind_int64(statement, 5, Checksum(key, kKindInt, std::to_string(number)));
        } else if (value) {
            const std::string& text = std::get<std::string>(*value);
            sqlite3_bind_int(statement, 2, kKindString);
            sqlite3_bind_null(statement, 3);
            sqlite3_bind_text(statement, 4, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
            sqlite3_bind_int64(statement, 5, Checksum(key, kKindString, text));
        }
        if (!Run(statement)) {
            return false;
        }
    }
    return Run(statements_->commit.get());
}

bool SqliteStore::Flush() {
    if (pending_.empty()) {
        return true;
    }
    if (!WritePending()) {
        engine::LogError("store: flush of " + path_ + " failed (" + sqlite3_errmsg(db_) +
                         "), writes kept for the next flush");
        // Autocommit is 0 only inside a transaction. After a failed BEGIN, or when SQLite has
        // rolled back by itself, there is nothing to undo. The error message is read above, before
        // a rollback could replace it.
        if (sqlite3_get_autocommit(db_) == 0) {
            Run(statements_->rollback.get());
        }
        return false;
    }
    // Runs only after the commit, so values_ never takes over a write that failed. The values can
    // be moved out because pending_ is cleared right after.
    for (auto& [key, value] : pending_) {
        if (value) {
            values_.insert_or_assign(key, std::move(*value));
        } else {
            values_.erase(key);
        }
    }
    pending_.clear();
    return true;
}

}  // namespace platform
