/*
 * Checks SqliteStore from outside: values, pending writes, failed flushes, damaged files and older
 * tables. Writes stay in the store object until Flush, so the tests open further stores on the
 * same path to see what has really reached the file. Execute and raw SQLite calls go round the
 * store to plant or inspect data. FullDiskVfs and a trigger make flushes fail, and SetAside finds
 * the damaged files that opening a store has moved away.
 */
#include "platform/store/SqliteStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "FullDiskVfs.h"
#include "TempFolder.h"
#include "platform/files/Files.h"
#include "support/LogCapture.h"

namespace {

using platform::SqliteStore;

class SqliteStoreTest : public testing::Test {
protected:
    std::unique_ptr<SqliteStore> OpenStore() {
        auto store = SqliteStore::Open(path_);
        EXPECT_NE(store, nullptr);
        return store;
    }

    // Runs SQL on a connection of its own, as a second process would.
    void Execute(const std::string& sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
        // SQLite allocates the message, so it is released with sqlite3_free, which accepts the
        // null left by a successful call.
        sqlite3_free(error);
        sqlite3_close(db);
    }

    // The damaged files set aside beside the store, oldest name first.
    std::vector<std::string> SetAside() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder_.Path())) {
            const std::string name = entry.path().filename().string();
            // A write-ahead log set aside under a matching name is skipped, so one damaged store
            // counts once.
            if (name.rfind("prefs.db.corrupt-", 0) == 0 && name.find("-wal") == std::string::npos) {
                names.push_back(entry.path().string());
            }
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    TempFolder folder_;
    // Initialised from folder_, which must therefore stay declared above it.
    std::string path_ = folder_.File("prefs.db");
};

TEST_F(SqliteStoreTest, ValuesSurviveReopening) {
    // The length 9 takes in the NUL between the two words; without it the string would end at
    // "zero".
    const std::string binary("zero\0byte", 9);
    const std::string large(100000, 'x');
    {
        // The inner scope closes this store, so the checks below read from the file and not from
        // its memory.
        auto store = OpenStore();
        store->SetInt("max", INT32_MAX);
        store->SetInt("min", INT32_MIN);
        store->SetString("utf8", "Пасьянс 接龍");
        store->SetString("binary", binary);
        store->SetString("empty", "");
        store->SetString("large", large);
        // If the key were pasted into the SQL text, this would close the string and drop the
        // table.
        store->SetString("quote'); DROP TABLE kv; --", "key text is only ever bound");
        ASSERT_TRUE(store->Flush());
    }
    auto store = OpenStore();
    EXPECT_EQ(store->GetInt("max", 0), INT32_MAX);
    EXPECT_EQ(store->GetInt("min", 0), INT32_MIN);
    EXPECT_EQ(store->GetString("utf8", ""), "Пасьянс 接龍");
    EXPECT_EQ(store->GetString("binary", ""), binary);
    // An empty string is a stored value: the key exists and the default is not used.
    EXPECT_TRUE(store->HasKey("empty"));
    EXPECT_EQ(store->GetString("empty", "default"), "");
    EXPECT_EQ(store->GetString("large", ""), large);
    EXPECT_EQ(store->GetString("quote'); DROP TABLE kv; --", ""), "key text is only ever bound");
}

TEST_F(SqliteStoreTest, ReadingTheWrongKindGivesTheDefault) {
    auto store = OpenStore();
    store->SetInt("number", 7);
    store->SetString("text", "7");
    // Kinds are not converted: even the text "7" does not answer GetInt with 7.
    EXPECT_EQ(store->GetString("number", "none"), "none");
    EXPECT_EQ(store->GetInt("text", -1), -1);
    EXPECT_EQ(store->GetInt("missing", 3), 3);

    // Writing the other kind to a key replaces its old value altogether, so after reopening GetInt
    // no longer finds the 7.
    store->SetString("number", "now text");
    ASSERT_TRUE(store->Flush());
    auto reopened = OpenStore();
    EXPECT_EQ(reopened->GetInt("number", -1), -1);
    EXPECT_EQ(reopened->GetString("number", ""), "now text");
}

TEST_F(SqliteStoreTest, WritesStayPendingUntilFlush) {
    auto store = OpenStore();
    store->SetInt("kept", 1);
    ASSERT_TRUE(store->Flush());

    // The last pending change to a key wins: "kept" goes 2, deleted, 3 and ends as 3, while "gone"
    // is set and deleted and ends as absent.
    store->SetInt("kept", 2);
    store->SetString("added", "new");
    store->DeleteKey("kept");
    store->SetInt("kept", 3);
    store->SetInt("gone", 4);
    store->DeleteKey("gone");
    EXPECT_EQ(store->GetInt("kept", 0), 3);
    EXPECT_EQ(store->GetString("added", ""), "new");
    EXPECT_FALSE(store->HasKey("gone"));

    // A second store on the same file sees what was flushed, so it still reads 1 where the first
    // one reads 3.
    auto before = OpenStore();
    EXPECT_EQ(before->GetInt("kept", 0), 1);
    EXPECT_FALSE(before->HasKey("added"));

    ASSERT_TRUE(store->Flush());
    auto after = OpenStore();
    EXPECT_EQ(after->GetInt("kept", 0), 3);
    EXPECT_EQ(after->GetString("added", ""), "new");
    EXPECT_FALSE(after->HasKey("gone"));

    store->DeleteKey("kept");
    EXPECT_FALSE(store->HasKey("kept"));
    // Destroying the store drops its pending changes instead of flushing them.
    store.reset();
    EXPECT_EQ(OpenStore()->GetInt("kept", 0), 3) << "an unflushed delete must not reach the file";
}

TEST_F(SqliteStoreTest, FailedFlushWritesNothingAndKeepsThePendingWrites) {
    // It has to exist before the store is opened, because a connection takes the default file
    // system at that moment. Being declared first, it is also destroyed last, after the store has
    // closed its files.
    FullDiskVfs disk;
    auto store = OpenStore();
    store->SetInt("before", 1);
    ASSERT_TRUE(store->Flush());
    // The trigger aborts the insert of one chosen key, which makes a flush fail part of the way
    // through.
    Execute(
        "CREATE TRIGGER refuse BEFORE INSERT ON kv WHEN NEW.key = 'poison' "
        "BEGIN SELECT RAISE(ABORT, 'refused by test'); END;");

    // The refused key has neighbours on both sides, by order of writing and by name, so values
    // handled before it must be undone as well as those after it left out.
    store->SetInt("before", 2);
    store->SetString("a", "first");
    store->SetString("poison", "x");
    store->SetString("z", "last");
    {
        LogCapture log;
        EXPECT_FALSE(store->Flush());
        EXPECT_TRUE(log.Contains("refused by test"));
    }
    // The store itself still answers with its pending values, while the other store shows that the
    // file has kept the old ones.
    EXPECT_EQ(store->GetInt("before", 0), 2);
    EXPECT_EQ(store->GetString("a", ""), "first");
    auto other = OpenStore();
    EXPECT_EQ(other->GetInt("before", 0), 1);
    EXPECT_FALSE(other->HasKey("a"));
    EXPECT_FALSE(other->HasKey("z"));

    Execute("DROP TRIGGER refuse");
    // Nothing is set again before this retry, so all four values must come from the writes kept
    // after the failure.
    EXPECT_TRUE(store->Flush());
    auto after = OpenStore();
    EXPECT_EQ(after->GetInt("before", 0), 2);
    EXPECT_EQ(after->GetString("a", ""), "first");
    EXPECT_EQ(after->GetString("poison", ""), "x");
    EXPECT_EQ(after->GetString("z", ""), "last");

    // A disk that fills up at the commit itself.
    store->SetInt("before", 3);
    // Unlike the trigger, which stops one insert, this lets the statements pass and refuses the
    // commit, so the pending writes must survive that path too.
    FullDiskVfs::full = true;
    {
        LogCapture log;
        EXPECT_FALSE(store->Flush());
        EXPECT_TRUE(log.Contains("disk is full"));
    }
    FullDiskVfs::full = false;
    // The temporary store is closed at the end of the statement. It must read 2: the refused round
    // left no trace in the file.
    EXPECT_EQ(OpenStore()->GetInt("before", 0), 2);
    EXPECT_TRUE(store->Flush());
    EXPECT_EQ(OpenStore()->GetInt("before", 0), 3);
}

TEST_F(SqliteStoreTest, OpenCreatesMissingFoldersAndFailsClearlyWhereNoFileCanBe) {
    EXPECT_NE(SqliteStore::Open(folder_.File("a/b/prefs.db")), nullptr);

    // A plain file stands where a folder is needed, so Open must return null and name the path in
    // the log, without removing the file to make room.
    ASSERT_TRUE(platform::WriteFileAtomic(folder_.File("plain"), "a file, not a folder"));
    LogCapture log;
    EXPECT_EQ(SqliteStore::Open(folder_.File("plain/prefs.db")), nullptr);
    EXPECT_TRUE(log.Contains("plain/prefs.db"));
    EXPECT_TRUE(platform::Exists(folder_.File("plain")));
}

// Writes a store with enough records to span several pages, then damages the file.
struct Damage {
    // Used as the ending of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    void (*apply)(const std::string& path);
};

// Opening for both reading and writing keeps the existing contents; writing alone would empty the
// file first.
void Overwrite(const std::string& path, std::streamoff offset, const std::string& bytes) {
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(offset);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// An SQLite file starts with a 100-byte header and by default has pages of 4096 bytes. So "header"
// destroys the former, "page" fills the second page, bytes 4096 to 8191, and "truncated" cuts the
// file at 5096, inside that page. "foreign" is a sound database whose kv table has the wrong
// columns.
const Damage kDamages[] = {
    {"text", [](const std::string& path) { platform::WriteFileAtomic(path, "{\"not\": \"a database\"}"); }},
    {"header", [](const std::string& path) { Overwrite(path, 0, std::string(100, '\x5a')); }},
    {"page", [](const std::string& path) { Overwrite(path, 4096, std::string(4096, '\x7f')); }},
    {"truncated", [](const std::string& path) { std::filesystem::resize_file(path, 4096 + 1000); }},
    {"foreign",
     [](const std::string& path) {
         // The old file is removed first, or SQLite would open it and find a kv table already
         // there.
         std::filesystem::remove(path);
         sqlite3* db = nullptr;
         sqlite3_open(path.c_str(), &db);
         sqlite3_exec(db, "CREATE TABLE kv (something_else TEXT)", nullptr, nullptr, nullptr);
         sqlite3_close(db);
     }},
};

class DamagedStoreTest : public SqliteStoreTest, public testing::WithParamInterface<Damage> {};

TEST_P(DamagedStoreTest, IsSetAsideAndReplacedByAnEmptyStore) {
    {
        auto store = OpenStore();
        // 40 values of 500 bytes make 20000 bytes, enough to fill more than the two pages that the
        // damages aim at. Closing the store at the end of the scope lets SQLite move its log into
        // the main file, which is the one damaged.
        for (int i = 0; i < 40; ++i) {
            store->SetString("key" + std::to_string(i), std::string(500, static_cast<char>('a' + i % 26)));
        }
        ASSERT_TRUE(store->Flush());
    }
    GetParam().apply(path_);
    // Read before the store is opened again, because opening moves the file away.
    const std::optional<std::string> damaged = platform::ReadFile(path_);

    {
        LogCapture log;
        auto store = OpenStore();
        ASSERT_NE(store, nullptr);
        EXPECT_FALSE(store->HasKey("key0"));
        EXPECT_TRUE(log.Contains(".corrupt-"));
        ASSERT_EQ(SetAside().size(), 1u);
        EXPECT_TRUE(platform::ReadFile(SetAside()[0]) == damaged) << "the damaged file is kept as it was";
        store->SetInt("fresh", 1);
        ASSERT_TRUE(store->Flush());
    }
    // The replacement must be a valid store in its own right, which the next open accepts with its
    // data.
    EXPECT_EQ(OpenStore()->GetInt("fresh", 0), 1);
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedStoreTest, testing::ValuesIn(kDamages),
                         [](const testing::TestParamInfo<Damage>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(SqliteStoreTest, EachDamagedFileIsKeptUnderItsOwnName) {
    // The two opens can follow within the same second, so the names need more than the time in
    // seconds to stay apart.
    for (const char* text : {"first damage", "second damage"}) {
        ASSERT_TRUE(platform::WriteFileAtomic(path_, text));
        ASSERT_NE(OpenStore(), nullptr);
    }
    const std::vector<std::string> kept = SetAside();
    ASSERT_EQ(kept.size(), 2u);
    // Sorted by text because the order of the names need not be the order of the damage.
    std::vector<std::string> texts{*platform::ReadFile(kept[0]), *platform::ReadFile(kept[1])};
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (std::vector<std::string>{"first damage", "second damage"}));
}

TEST_F(SqliteStoreTest, ARecordDamagedInsideIsKeptUnderASideKeyAndTheRestOpens) {
    {
        auto store = OpenStore();
        store->SetString("coins", R"({"wands":3})");
        store->SetInt("level", 7);
        store->SetString("other", "fine");
        ASSERT_TRUE(store->Flush());
    }
    // Plain SQL changes the values but not their checksums. The database itself stays sound, so
    // only the check of each record can notice.
    Execute(R"(UPDATE kv SET text_value = '{"wands":9}' WHERE key = 'coins')");
    Execute("UPDATE kv SET int_value = 8 WHERE key = 'level'");
    LogCapture log;
    auto store = OpenStore();
    EXPECT_FALSE(store->HasKey("coins"));
    EXPECT_FALSE(store->HasKey("level"));
    EXPECT_EQ(store->GetString("other", ""), "fine");
    EXPECT_TRUE(
        log.Contains("store: record \"coins\" fails its checksum; its text is kept as \"coins.unreadable-"));
    // The test never calls Flush on this store, so the rows read below were saved by opening it.
    store.reset();
    // The side keys were written at once and hold the text as found.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(db, "SELECT key, text_value FROM kv WHERE key LIKE '%.unreadable-%' ORDER BY key", -1,
                       &select, nullptr);
    std::vector<std::string> kept;
    while (sqlite3_step(select) == SQLITE_ROW) {
        // "coins.unreadable" and "level.unreadable" are both 16 characters long, so the cut drops
        // the variable ending of the key. The integer 8 is kept in the text column as "8".
        kept.push_back(
            std::string(reinterpret_cast<const char*>(sqlite3_column_text(select, 0))).substr(0, 16) + "=" +
            reinterpret_cast<const char*>(sqlite3_column_text(select, 1)));
    }
    sqlite3_finalize(select);
    sqlite3_close(db);
    EXPECT_EQ(kept, (std::vector<std::string>{R"(coins.unreadable={"wands":9})", "level.unreadable=8"}));
}

// 300 random overwrites of 1 to 16 bytes: a value either reads back as written, or is gone
// (its record set aside, or the whole file), never silently changed.
TEST_F(SqliteStoreTest, RandomDamageNeverOpensAsAChangedValue) {
    const auto expected = [](int i) { return std::string(60, static_cast<char>('a' + i)); };
    {
        auto store = OpenStore();
        for (int i = 0; i < 20; ++i) {
            store->SetString("record" + std::to_string(i), expected(i));
            store->SetInt("count" + std::to_string(i), 1000 + i);
        }
        ASSERT_TRUE(store->Flush());
    }
    const std::string pristine = *platform::ReadFile(path_);
    // The fixed seed gives the same sequence of numbers on each run, so a failure can be repeated.
    std::mt19937 random(15);
    int silent = 0;
    for (int round = 0; round < 300; ++round) {
        // Clears the files set aside and any log left by the previous round, which could otherwise
        // change what this round opens. The previous store is already closed, as it lives inside
        // the loop body.
        std::filesystem::remove_all(folder_.Path());
        std::filesystem::create_directories(folder_.Path());
        // The unnamed stream closes at the end of the statement, so the whole file is on disk
        // before it is damaged.
        std::ofstream(path_, std::ios::binary) << pristine;
        const int length = 1 + static_cast<int>(random() % 16);
        std::string bytes;
        for (int i = 0; i < length; ++i) {
            bytes += static_cast<char>(random() % 256);
        }
        // The offset stays below the size minus the length, so the damage never makes the file
        // longer.
        Overwrite(path_,
                  static_cast<std::streamoff>(random() % (pristine.size() - static_cast<size_t>(length))),
                  bytes);
        // Open is called directly because null is allowed here: a store that does not open has not
        // returned a changed value.
        auto store = SqliteStore::Open(path_);
        for (int i = 0; store && i < 20; ++i) {
            // The default is the expected value itself, so a lost record adds 0 and only a value
            // that reads back differently adds 1.
            silent += store->GetString("record" + std::to_string(i), expected(i)) != expected(i);
            silent += store->GetInt("count" + std::to_string(i), 1000 + i) != 1000 + i;
        }
    }
    EXPECT_EQ(silent, 0);
}

// A store written before values carried checksums.
TEST_F(SqliteStoreTest, AStoreWithoutChecksumsOpensAndGainsThemWhenWritten) {
    // This table has no checksum column. Kind 1 marks a text and kind 0 an integer, and the column
    // of the other kind is left NULL.
    Execute(
        "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, int_value INTEGER, "
        "text_value TEXT); INSERT INTO kv VALUES ('name', 1, NULL, 'old'), ('level', 0, 4, NULL)");
    {
        auto store = OpenStore();
        EXPECT_EQ(store->GetString("name", ""), "old");
        EXPECT_EQ(store->GetInt("level", 0), 4);
        store->SetString("name", "new");
        ASSERT_TRUE(store->Flush());
    }
    // Only "name" was written again and so has a checksum to fail; "level" still has none and is
    // accepted as it stands.
    Execute("UPDATE kv SET text_value = 'tampered' WHERE key = 'name'");
    auto store = OpenStore();
    EXPECT_FALSE(store->HasKey("name")) << "the rewritten value has a checksum now";
    EXPECT_EQ(store->GetInt("level", 0), 4);
}

}  // namespace
