/*
 * Checks the layer that turns records into JSON text and keeps them by key. Save writes a record
 * or a raw text; Load reads it back and throws when the text is unreadable, while TryLoad logs the
 * problem and gives nothing. Reopening the store shows what was really flushed. The last tests
 * cover two ways of not losing data: damaged text is copied aside, and a failed write leaves the
 * stored record in place.
 */
#include "data/GameSaveData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "data/DataGameUser.h"
#include "data/DataStatistics.h"
#include "data/Singletons.h"
#include "engine/WallClock.h"
#include "support/TestEnv.h"

namespace {

using data::GameSaveData;

struct StatsSave {
    int played = 0;
    int won = 0;
    std::vector<int> bestTimes;
    // The macro lists the fields to be stored, and their order here is the order in the text. A
    // field left out of the list would not be saved.
    DATA_RECORD(StatsSave, played, won, bestTimes)
};

class GameSaveDataTest : public TestEnv {
protected:
    GameSaveData& saves() { return *GameSaveData::Instance(); }
};

TEST_F(GameSaveDataTest, RecordSurvivesARestart) {
    saves().Save("DataStatistics", StatsSave{10, 4, {95, 120}});
    ReopenStore();
    const std::optional<StatsSave> read = saves().Load<StatsSave>("DataStatistics");
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->played, 10);
    EXPECT_EQ(read->won, 4);
    EXPECT_EQ(read->bestTimes, (std::vector<int>{95, 120}));
    EXPECT_EQ(saves().GetData("DataStatistics"), R"({"played":10,"won":4,"bestTimes":[95,120]})");
}

TEST_F(GameSaveDataTest, RawTextsAndExistence) {
    EXPECT_FALSE(saves().Exist("k"));
    EXPECT_EQ(saves().Load("k"), "");
    saves().Save("k", "text");
    ReopenStore();
    EXPECT_TRUE(saves().Exist("k"));
    EXPECT_EQ(saves().Load("k"), "text");
}

TEST_F(GameSaveDataTest, MissingOrEmptyKeyGivesNoRecord) {
    EXPECT_FALSE(saves().Load<StatsSave>("DataStatistics").has_value());
    // An empty text is treated like an absent key: no record, no exception and no log line about
    // damage.
    saves().Save("DataStatistics", "");
    EXPECT_FALSE(saves().Load<StatsSave>("DataStatistics").has_value());
    EXPECT_FALSE(saves().TryLoad<StatsSave>("DataStatistics").has_value());
    EXPECT_FALSE(log.Contains("unreadable"));
}

TEST_F(GameSaveDataTest, UnreadableRecordIsPassedToTheCaller) {
    saves().Save("DataStatistics", R"({"played":"ten"})");
    // The text is valid JSON with the wrong type for a field, while the next one breaks off; both
    // end in the same exception type.
    EXPECT_THROW(saves().Load<StatsSave>("DataStatistics"), data::RecordParseError);
    saves().Save("DataStatistics", R"({"played":1,)");
    try {
        saves().Load<StatsSave>("DataStatistics");
        // Reaching this line means that nothing was thrown, which would otherwise let the test
        // pass without a check.
        FAIL() << "no error";
    } catch (const data::RecordParseError& error) {
        EXPECT_NE(std::string(error.what()).find("parse error"), std::string::npos) << error.what();
    }
}

TEST_F(GameSaveDataTest, TryLoadLogsAnUnreadableRecordAndGivesNothing) {
    saves().Save("DataGameUserSave", R"({"played":[1]})");
    EXPECT_FALSE(saves().TryLoad<StatsSave>("DataGameUserSave").has_value());
    const auto error = std::find_if(log.lines.begin(), log.lines.end(),
                                    [](const auto& line) { return line.first == engine::LogLevel::Error; });
    ASSERT_NE(error, log.lines.end());
    // The message names the key, then the field, then what was expected there, so damage can be
    // found from the log alone.
    EXPECT_EQ(error->second, "Load name: DataGameUserSave , unreadable record: played: expected an integer");
}

// A holder that meets an unreadable record starts from its defaults and saves them at once; the
// player's text is kept first, under a side key named with the time, twice when it happens twice.
TEST_F(GameSaveDataTest, AnUnreadableRecordIsKeptBeforeItsHolderReplacesIt) {
    // The clock stands still for the whole test, so both side copies get the same time. Month,
    // hour and the rest are padded to two digits, giving 20261224-060509.
    engine::SetNowForTests({2026, 12, 24, 6, 5, 9});
    const struct {
        const char* key;
        void (*create)();
    } cases[] = {
        {"DataStatistics", [] { data::DataStatistics::Instance(); }},
        {"DataGameUserSave", [] { data::DataGameUser::Instance(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const std::string side = std::string(c.key) + ".unreadable-20261224-060509";
        // The two texts differ so that each copy can be recognised. The second finds the name
        // taken and goes under "-2", leaving the first copy as it was.
        for (const char* damaged : {R"({"coins":)", R"({"coins":[)"}) {
            // Without the reset the holder from the round before would still be alive, and
            // create() would not read the new text.
            data::Singletons::ResetForTests();
            saves().Save(c.key, damaged);
            log.lines.clear();
            c.create();
            EXPECT_NE(saves().Load(c.key), damaged);
        }
        ReopenStore();
        EXPECT_EQ(saves().Load(side), R"({"coins":)");
        EXPECT_EQ(saves().Load(side + "-2"), R"({"coins":[)");
        EXPECT_TRUE(log.Contains("its text is kept under " + side + "-2"));
    }
}

struct NamedSave {
    std::string name;
    DATA_RECORD(NamedSave, name)
};

TEST_F(GameSaveDataTest, RecordThatCannotBeWrittenLeavesTheStoredOne) {
    saves().Save("DataSettingSave", NamedSave{"old"});
    // These bytes are not valid UTF-8: 0xE2 opens a three-byte character, but 0x28 cannot continue
    // it. Turning the record into JSON fails, so the save is logged and dropped before the stored
    // text is touched.
    saves().Save("DataSettingSave", NamedSave{"\xe2\x28\xa1"});
    EXPECT_TRUE(log.Contains("Save name: DataSettingSave , ToJson error!"));
    ReopenStore();
    EXPECT_EQ(saves().Load<NamedSave>("DataSettingSave")->name, "old");
}

}  // namespace
