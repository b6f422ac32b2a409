#include "platform/store/SqliteStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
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
        sqlite3_free(error);
        sqlite3_close(db);
    }

    TempFolder folder_;
    std::string path_ = folder_.File("prefs.db");
};

TEST_F(SqliteStoreTest, ValuesSurviveReopening) {
    const std::string binary("zero\0byte", 9);
    const std::string large(100000, 'x');
    {
        auto store = OpenStore();
        store->SetInt("max", INT32_MAX);
        store->SetInt("min", INT32_MIN);
        store->SetString("utf8", "Пасьянс 接龍");
        store->SetString("binary", binary);
        store->SetString("empty", "");
        store->SetString("large", large);
        store->SetString("quote'); DROP TABLE kv; --", "key text is only ever bound");
        ASSERT_TRUE(store->Flush());
    }
    auto store = OpenStore();
    EXPECT_EQ(store->GetInt("max", 0), INT32_MAX);
    EXPECT_EQ(store->GetInt("min", 0), INT32_MIN);
    EXPECT_EQ(store->GetString("utf8", ""), "Пасьянс 接龍");
    EXPECT_EQ(store->GetString("binary", ""), binary);
    EXPECT_TRUE(store->HasKey("empty"));
    EXPECT_EQ(store->GetString("empty", "default"), "");
    EXPECT_EQ(store->GetString("large", ""), large);
    EXPECT_EQ(store->GetString("quote'); DROP TABLE kv; --", ""), "key text is only ever bound");
}

TEST_F(SqliteStoreTest, ReadingTheWrongKindGivesTheDefault) {
    auto store = OpenStore();
    store->SetInt("number", 7);
    store->SetString("text", "7");
    EXPECT_EQ(store->GetString("number", "none"), "none");
    EXPECT_EQ(store->GetInt("text", -1), -1);
    EXPECT_EQ(store->GetInt("missing", 3), 3);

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

    store->SetInt("kept", 2);
    store->SetString("added", "new");
    store->DeleteKey("kept");
    store->SetInt("kept", 3);
    store->SetInt("gone", 4);
    store->DeleteKey("gone");
    EXPECT_EQ(store->GetInt("kept", 0), 3);
    EXPECT_EQ(store->GetString("added", ""), "new");
    EXPECT_FALSE(store->HasKey("gone"));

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
    store.reset();
    EXPECT_EQ(OpenStore()->GetInt("kept", 0), 3) << "an unflushed delete must not reach the file";
}

TEST_F(SqliteStoreTest, FailedFlushWritesNothingAndKeepsThePendingWrites) {
    FullDiskVfs disk;
    auto store = OpenStore();
    store->SetInt("before", 1);
    ASSERT_TRUE(store->Flush());
    Execute(
        "CREATE TRIGGER refuse BEFORE INSERT ON kv WHEN NEW.key = 'poison' "
        "BEGIN SELECT RAISE(ABORT, 'refused by test'); END;");

    store->SetInt("before", 2);
    store->SetString("a", "first");
    store->SetString("poison", "x");
    store->SetString("z", "last");
    {
        LogCapture log;
        EXPECT_FALSE(store->Flush());
        EXPECT_TRUE(log.Contains("refused by test"));
    }
    EXPECT_EQ(store->GetInt("before", 0), 2);
    EXPECT_EQ(store->GetString("a", ""), "first");
    auto other = OpenStore();
    EXPECT_EQ(other->GetInt("before", 0), 1);
    EXPECT_FALSE(other->HasKey("a"));
    EXPECT_FALSE(other->HasKey("z"));

    Execute("DROP TRIGGER refuse");
    EXPECT_TRUE(store->Flush());
    auto after = OpenStore();
    EXPECT_EQ(after->GetInt("before", 0), 2);
    EXPECT_EQ(after->GetString("a", ""), "first");
    EXPECT_EQ(after->GetString("poison", ""), "x");
    EXPECT_EQ(after->GetString("z", ""), "last");

    // A disk that fills up at the commit itself.
    store->SetInt("before", 3);
    FullDiskVfs::full = true;
    {
        LogCapture log;
        EXPECT_FALSE(store->Flush());
        EXPECT_TRUE(log.Contains("disk is full"));
    }
    FullDiskVfs::full = false;
    EXPECT_EQ(OpenStore()->GetInt("before", 0), 2);
    EXPECT_TRUE(store->Flush());
    EXPECT_EQ(OpenStore()->GetInt("before", 0), 3);
}

TEST_F(SqliteStoreTest, OpenCreatesMissingFoldersAndFailsClearlyWhereNoFileCanBe) {
    EXPECT_NE(SqliteStore::Open(folder_.File("a/b/prefs.db")), nullptr);

    ASSERT_TRUE(platform::WriteFileAtomic(folder_.File("plain"), "a file, not a folder"));
    LogCapture log;
    EXPECT_EQ(SqliteStore::Open(folder_.File("plain/prefs.db")), nullptr);
    EXPECT_TRUE(log.Contains("plain/prefs.db"));
    EXPECT_TRUE(platform::Exists(folder_.File("plain")));
}

// Writes a store with enough records to span several pages, then damages the file.
struct Damage {
    const char* name;
    void (*apply)(const std::string& path);
};

void Overwrite(const std::string& path, std::streamoff offset, const std::string& bytes) {
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(offset);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

const Damage kDamages[] = {
    {"text", [](const std::string& path) { platform::WriteFileAtomic(path, "{\"not\": \"a database\"}"); }},
    {"header", [](const std::string& path) { Overwrite(path, 0, std::string(100, '\x5a')); }},
    {"page", [](const std::string& path) { Overwrite(path, 4096, std::string(4096, '\x7f')); }},
    {"truncated", [](const std::string& path) { std::filesystem::resize_file(path, 4096 + 1000); }},
    {"foreign",
     [](const std::string& path) {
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
        for (int i = 0; i < 40; ++i) {
            store->SetString("key" + std::to_string(i), std::string(500, static_cast<char>('a' + i % 26)));
        }
        ASSERT_TRUE(store->Flush());
    }
    GetParam().apply(path_);
    const std::optional<std::string> damaged = platform::ReadFile(path_);

    {
        LogCapture log;
        auto store = OpenStore();
        ASSERT_NE(store, nullptr);
        EXPECT_FALSE(store->HasKey("key0"));
        EXPECT_TRUE(log.Contains(".corrupt"));
        EXPECT_TRUE(platform::ReadFile(path_ + ".corrupt") == damaged)
            << "the damaged file is kept as it was";
        store->SetInt("fresh", 1);
        ASSERT_TRUE(store->Flush());
    }
    EXPECT_EQ(OpenStore()->GetInt("fresh", 0), 1);
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedStoreTest, testing::ValuesIn(kDamages),
                         [](const testing::TestParamInfo<Damage>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
