#include "data/GameSaveData.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/TestEnv.h"

namespace {

using data::GameSaveData;

struct StatsSave {
    int played = 0;
    int won = 0;
    std::vector<int> bestTimes;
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
    saves().Save("DataStatistics", "");
    EXPECT_FALSE(saves().Load<StatsSave>("DataStatistics").has_value());
    EXPECT_FALSE(saves().TryLoad<StatsSave>("DataStatistics").has_value());
    EXPECT_FALSE(log.Contains("unreadable"));
}

TEST_F(GameSaveDataTest, UnreadableRecordIsPassedToTheCaller) {
    saves().Save("DataStatistics", R"({"played":"ten"})");
    EXPECT_THROW(saves().Load<StatsSave>("DataStatistics"), data::RecordParseError);
    saves().Save("DataStatistics", R"({"played":1,)");
    try {
        saves().Load<StatsSave>("DataStatistics");
        FAIL() << "no error";
    } catch (const data::RecordParseError& error) {
        EXPECT_NE(std::string(error.what()).find("parse error"), std::string::npos) << error.what();
    }
}

TEST_F(GameSaveDataTest, TryLoadLogsAnUnreadableRecordAndGivesNothing) {
    saves().Save("DataGameUserSave", R"({"played":[1]})");
    EXPECT_FALSE(saves().TryLoad<StatsSave>("DataGameUserSave").has_value());
    ASSERT_FALSE(log.lines.empty());
    EXPECT_EQ(log.lines.back().first, engine::LogLevel::Error);
    EXPECT_EQ(log.lines.back().second,
              "Load name: DataGameUserSave , unreadable record: played: expected an integer");
}

struct NamedSave {
    std::string name;
    DATA_RECORD(NamedSave, name)
};

TEST_F(GameSaveDataTest, RecordThatCannotBeWrittenLeavesTheStoredOne) {
    saves().Save("DataSettingSave", NamedSave{"old"});
    saves().Save("DataSettingSave", NamedSave{"\xe2\x28\xa1"});
    EXPECT_TRUE(log.Contains("Save name: DataSettingSave , ToJson error!"));
    ReopenStore();
    EXPECT_EQ(saves().Load<NamedSave>("DataSettingSave")->name, "old");
}

}  // namespace
