/*
 * Checks how finished games turn into statistics. A win or loss updates the counters of its mode,
 * the combined counters of both modes and a lifetime count that also includes daily games; bests,
 * streaks and win rates follow from these. Flags for a new best are left by a win and used up by
 * the first read. Restart() reloads the holder from the store to show what was saved, and
 * ResetData is checked for what it keeps.
 */
#include "data/DataStatistics.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "data/GameSaveData.h"
#include "support/TestEnv.h"

namespace {

using data::DataStatistics;
using data::GameSaveData;

class DataStatisticsTest : public TestEnv {
protected:
    void Restart() {
        data::Singletons::ResetForTests();
        ReopenStore();
    }
    DataStatistics& stats() { return *DataStatistics::Instance(); }
    const data::DataStatisticsSave& record() { return stats().GetData(); }
};

TEST_F(DataStatisticsTest, WinRatioRoundsHalvesToEven) {
    struct Case {
        int wins, games;
        double ratio;
    };
    // Eighths are exact in binary, so these are true ties: 0.125 goes to 0.12, 0.375 to 0.38 and
    // 0.625 to 0.62, each to the even last digit. Ordinary rounding away from zero would give 0.13
    // and 0.63. No games gives 0 instead of a division by zero.
    const Case cases[] = {{1, 8, 0.12}, {3, 8, 0.38}, {5, 8, 0.62}, {1, 3, 0.33},
                          {2, 3, 0.67}, {0, 5, 0.0},  {4, 4, 1.0},  {0, 0, 0.0}};
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(data::WinRatio(c.wins, c.games), c.ratio) << c.wins << "/" << c.games;
    }
}

TEST_F(DataStatisticsTest, NewRecordIsSavedWithDefaults) {
    // Fewer moves and less time are better, so these bests start high and a win has to go below
    // them. A best starting at 0 could never be beaten.
    EXPECT_EQ(record().Allbestmoves, 999);
    EXPECT_EQ(record().Mode2besttimes, 3599);
    EXPECT_TRUE(GameSaveData::Instance()->Exist("DataStatistics"));
}

TEST_F(DataStatisticsTest, CountsGamesStreaksAndRatesPerMode) {
    // The flag picks the mode, false for Mode1 and true for Mode2; score, moves and time follow.
    stats().WinBattle(false, 300, 120, 200);
    stats().WinBattle(false, 500, 100, 300);
    stats().WinBattle(true, 400, 90, 250);
    EXPECT_EQ(record().Mode1winSteaktimes, 2);
    EXPECT_EQ(record().Mode2winSteaktimes, 1);
    // The combined streak is the longer of the two modes' streaks, not their sum: 2 and 1 give 2.
    // After the Mode1 loss below, 0 and 1 give 1.
    EXPECT_EQ(record().AllwinSteaktimes, 2);

    stats().LoseBattle(false);
    EXPECT_EQ(record().Mode1winSteaktimes, 0);
    EXPECT_EQ(record().AllwinSteaktimes, 1);

    Restart();
    EXPECT_EQ(record().Mode1playtimes, 3);
    EXPECT_EQ(record().Mode1wintimes, 2);
    EXPECT_DOUBLE_EQ(record().Mode1winratio, 0.67);
    EXPECT_EQ(record().Mode2playtimes, 1);
    EXPECT_DOUBLE_EQ(record().Mode2winratio, 1.0);
    EXPECT_EQ(record().Allplaytimes, 4);
    EXPECT_EQ(record().Allwintimes, 3);
    // Three wins in four games give 0.75, worked out from the combined counts and not as the mean
    // of 0.67 and 1.0.
    EXPECT_DOUBLE_EQ(record().Allwinratio, 0.75);
    EXPECT_EQ(record().Mode1cumulativescore, 800);
    EXPECT_EQ(record().Allcumulativescore, 1200);
    EXPECT_EQ(record().Mode1bestscore, 500);
    EXPECT_EQ(record().Allbestscore, 500);
    EXPECT_EQ(record().Mode1bestmoves, 100);
    // Combined bests can come from different modes: the 90 moves are from Mode2, while the 500
    // points and the time of 200 are from Mode1.
    EXPECT_EQ(record().Allbestmoves, 90);
    EXPECT_EQ(record().Mode1besttimes, 200);
    EXPECT_EQ(record().Allbesttimes, 200);
    EXPECT_EQ(stats().PlayTimes(), 4);
    EXPECT_EQ(stats().WinTimes(), 3);
}

TEST_F(DataStatisticsTest, DailyGameCountsOnlyAsALifetimeGame) {
    stats().WinBattle(false, 100, 100, 100);
    stats().PlayDailyBattle();
    // The daily game raises PlayTimes to 2, but the mode's games, its streak and the win rate stay
    // as they were.
    EXPECT_EQ(stats().PlayTimes(), 2);
    EXPECT_EQ(record().Allplaytimes, 1);
    EXPECT_EQ(record().Mode1playtimes, 1);
    EXPECT_EQ(record().Mode1winSteaktimes, 1);
    EXPECT_DOUBLE_EQ(record().Allwinratio, 1.0);
    // The rate of both modes counts mode games only, not the lifetime games.
    stats().LoseBattle(true);
    // One win in two mode games is 0.5; with the daily game counted it would have been 0.33.
    EXPECT_DOUBLE_EQ(record().Allwinratio, 0.5);
}

TEST_F(DataStatisticsTest, NewBestFlagsAreSetByTheWinAndClearedWhenRead) {
    stats().WinBattle(false, 200, 150, 3600);
    EXPECT_TRUE(stats().GetIsNewRecordInScore());
    EXPECT_TRUE(stats().GetIsNewRecordInMove());
    // A time of 3600 is not below the starting best of 3599, so the first win sets no time record
    // and the best stays.
    EXPECT_FALSE(stats().GetIsNewRecordInTime());
    EXPECT_EQ(record().Mode1besttimes, 3599);
    // The read above already cleared the flag, so a caller that needs the answer twice has to keep
    // it.
    EXPECT_FALSE(stats().GetIsNewRecordInScore());

    // Equal values are no new best; the other mode has bests of its own.
    stats().WinBattle(false, 200, 150, 400);
    EXPECT_FALSE(stats().GetIsNewRecordInScore());
    EXPECT_FALSE(stats().GetIsNewRecordInMove());
    EXPECT_TRUE(stats().GetIsNewRecordInTime());
    stats().WinBattle(false, 100, 200, 400);
    EXPECT_FALSE(stats().GetIsNewRecordInTime());
    stats().WinBattle(true, 10, 300, 900);
    EXPECT_TRUE(stats().GetIsNewRecordInScore());
    // The 10 points were a new best for Mode2 alone; the combined best keeps the 200 from Mode1.
    EXPECT_EQ(record().Allbestscore, 200);
    EXPECT_EQ(record().Allbesttimes, 400);
}

TEST_F(DataStatisticsTest, AllTimeAndDailyRecordScores) {
    EXPECT_TRUE(stats().SetDailyRecord(500));
    EXPECT_TRUE(stats().SetRecord(500));
    // LastBestScore is the score that the latest record replaced. The first record replaces
    // nothing and gives 0.
    EXPECT_EQ(stats().LastBestScore(), 0);
    EXPECT_FALSE(stats().SetRecord(500));
    EXPECT_TRUE(stats().SetRecord(650));
    EXPECT_EQ(stats().LastBestScore(), 500);
    EXPECT_FALSE(stats().SetRecord(100));
    // A try that sets no record also clears the replaced score, so the 500 from the call before is
    // gone.
    EXPECT_EQ(stats().LastBestScore(), 0);

    EXPECT_FALSE(stats().SetDailyRecord(500));
    EXPECT_TRUE(stats().SetDailyRecord(510));
    EXPECT_EQ(stats().LastTodayBestScore(), 500);
    // Resetting the daily record is saved at once and leaves the record of 650 in place.
    stats().ResetDailyRecordScore();
    Restart();
    EXPECT_EQ(stats().DailyRecordScore(), 0);
    EXPECT_EQ(stats().AllRecordScore(), 650);
}

TEST_F(DataStatisticsTest, ResetKeepsLifetimeCounters) {
    // These counters are seeded through the stored text. The fields left out take their defaults,
    // so the lifetime games start from 0.
    data::GameSaveData::Instance()->Save(
        "DataStatistics",
        R"({"isRated":true,"dailyTimes":4,"undoTimes":5,"hintsTimes":6,"replayTimes":7,"coinNum":8})");
    Restart();
    stats().WinBattle(true, 300, 80, 90);
    stats().LoseBattle(false);
    stats().PlayDailyBattle();
    stats().SetRecord(300);
    stats().SetDailyRecord(300);

    stats().ResetData();
    Restart();
    // One win, one loss and one daily game make three; the reset keeps both lifetime counts.
    EXPECT_EQ(stats().PlayTimes(), 3);
    EXPECT_EQ(stats().WinTimes(), 1);
    EXPECT_TRUE(record().isRated);
    EXPECT_EQ(record().dailyTimes, 4);
    EXPECT_EQ(record().undoTimes, 5);
    EXPECT_EQ(record().hintsTimes, 6);
    EXPECT_EQ(record().replayTimes, 7);
    EXPECT_EQ(record().coinNum, 8);
    // The expected record has defaults everywhere except in the fields that survive a reset.
    // Comparing the full texts means that a field the reset forgets, or one added later, shows up
    // without a check of its own.
    data::DataStatisticsSave expected;
    expected.isRated = true;
    expected.playtimes = 3;
    expected.wintimes = 1;
    expected.dailyTimes = 4;
    expected.undoTimes = 5;
    expected.hintsTimes = 6;
    expected.replayTimes = 7;
    expected.coinNum = 8;
    EXPECT_EQ(data::ToJsonText<data::JsonDialect::General>(record()),
              data::ToJsonText<data::JsonDialect::General>(expected));
}

TEST_F(DataStatisticsTest, FirstThreeGamesAreReported) {
    std::vector<std::pair<std::string, std::string>> events;
    stats().onEvent = [&](const std::string& name, const std::string& value) {
        events.emplace_back(name, value);
    };
    // Four games are played but three events are expected. The daily game counts as the second,
    // and the fourth game reports nothing.
    stats().LoseBattle(true);
    stats().PlayDailyBattle();
    stats().WinBattle(false, 1, 1, 1);
    stats().WinBattle(false, 1, 1, 1);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"AfterFirstGame", "lose"}, {"AfterSecondGame", "jump to daily"}, {"AfterThirdGame", "win"}};
    EXPECT_EQ(events, expected);
}

TEST_F(DataStatisticsTest, UnreadableRecordStartsFromDefaultsAndLeavesOtherKeys) {
    GameSaveData::Instance()->Save("DataStatistics", R"({"playtimes":"many"})");
    GameSaveData::Instance()->Save("DataGameUserSave", R"({"coin":700})");
    Restart();
    log.lines.clear();
    EXPECT_EQ(stats().PlayTimes(), 0);
    EXPECT_TRUE(log.Contains("InitData exception = "));
    EXPECT_EQ(GameSaveData::Instance()->Load("DataGameUserSave"), R"({"coin":700})");
    // The defaults were written over the damaged text as soon as the holder was created.
    EXPECT_EQ(GameSaveData::Instance()->Load<data::DataStatisticsSave>("DataStatistics")->Allbestmoves, 999);
}

}  // namespace
