#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/KeyValueStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// The prepared statements of one open store.
struct SqliteStatements;

// The key/value store in one SQLite table. The whole table is held in memory (it is a few dozen
// keys), so reads never touch the disk; writes wait in memory until Flush commits them all in one
// transaction (WAL, synchronous=FULL: a flushed write survives a killed process or a power cut).
class SqliteStore final : public engine::KeyValueStore {
public:
    // Opens or creates the store at `path`, creating its folder. A file that is not a readable store
    // is logged, kept beside it as `path` + ".corrupt-" + the time and replaced by an empty store.
    // Every value carries a checksum; a record whose checksum fails is logged and moved to the key
    // + ".unreadable-" + the time, so that its holder starts afresh and the text stays. Values of
    // stores from before checksums are read as they are. Returns null (and logs) only when no
    // database can be created at `path` at all.
    static std::unique_ptr<SqliteStore> Open(const std::string& path);
    ~SqliteStore() override;

    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    int32_t GetInt(const std::string& key, int32_t defaultValue) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue) const override;
    bool HasKey(const std::string& key) const override;
    void SetInt(const std::string& key, int32_t value) override;
    void SetString(const std::string& key, const std::string& value) override;
    void DeleteKey(const std::string& key) override;
    bool Flush() override;

    const std::string& Path() const { return path_; }

private:
    using Value = std::variant<int32_t, std::string>;
    // A pending entry without a value is a deletion.
    using Pending = std::optional<Value>;

    SqliteStore(std::string path, sqlite3* db, std::unique_ptr<SqliteStatements> statements,
                std::map<std::string, Value> values);
    const Value* Find(const std::string& key) const;
    // Keeps each record whose checksum failed under a side key named with the time, as text.
    void SetAsideDamaged(const std::vector<std::pair<std::string, std::string>>& damaged);
    bool WritePending();

    std::string path_;
    sqlite3* db_;
    std::unique_ptr<SqliteStatements> statements_;
    std::map<std::string, Value> values_;
    std::map<std::string, Pending> pending_;
};

}  // namespace platform
