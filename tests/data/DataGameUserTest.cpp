/*
 * Exercises the holder of the player's coins, wands, day counters and the saved table, which live
 * in two records, DataGameUserSave and DataGamePlayingSave. The tests change values through the
 * holder, then call Restart() to drop it and load it again, so what comes back is what was really
 * saved. First-start values, the one-time wand grant and the reporting of a day's coins depend on
 * the clock, a stored flag and the game count in DataStatistics, so the tests set those up first.
 */
#include "data/DataGameUser.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "data/DataStatistics.h"
#include "data/GameSaveData.h"
#include "data/VexaPlayerPrefs.h"
#include "support/TestEnv.h"

namespace {

using data::DataGameUser;
using data::GameSaveData;
namespace prefs = data::VexaPlayerPrefs;

class DataGameUserTest : public TestEnv {
protected:
    // The clock is fixed before the first user() call, because a fresh record takes its day and
    // month from it.
    DataGameUserTest() { engine::SetNowForTests({2025, 3, 14, 10, 0, 0}); }

    // A new run of the game on the same store: holders are created again from what was flushed.
    void Restart() {
        data::Singletons::ResetForTests();
        ReopenStore();
    }
    DataGameUser& user() { return *DataGameUser::Instance(); }
};

TEST_F(DataGameUserTest, FirstStartOnAFreshStore) {
    const data::DataGameUserSave& record = user().GetDataGameUser();
    EXPECT_EQ(record.coin, 100);
    EXPECT_EQ(record.magicWand, 2);
    EXPECT_EQ(record.dayTime, 0);
    // A fresh record is dated one day back, 14 - 1 = 13, so that the first start still counts as a
    // new day. SetDayTime below then moves it to 14 and raises dayTime from 0 to 1.
    EXPECT_EQ(record.finishDailyTime, 13);
    EXPECT_EQ(record.finishDailyMonth, 3);
    EXPECT_FALSE(record.hadPlayedGame);
    EXPECT_TRUE(user().GetDataGamePlayingSave().savedCardListUC.empty());
    EXPECT_TRUE(user().GetDataGamePlayingSave().isDrawOneCard);

    user().SetDayTime();
    Restart();
    EXPECT_EQ(user().GetDataGameUser().dayTime, 1);
    EXPECT_EQ(user().GetDataGameUser().finishDailyTime, 14);
    // The count is still 2 after the restart, so the grant was not made a second time.
    EXPECT_EQ(user().GetDataGameUser().magicWand, 2);
    EXPECT_TRUE(prefs::GetBool("Prefs_InitMagicWand"));
    // The playing record was never changed by this test, yet it is in the store with its defaults.
    // The full text fixes the field names and their order.
    EXPECT_EQ(
        GameSaveData::Instance()->Load("DataGamePlayingSave"),
        R"({"savedCardListUC":[],"savedCardFlip":[],"otherStatus":[],"isDrawOneCard":true,"gameMode":0,)"
        R"("isWinningDeal":true,"continuousRandomDeal":0,"lastGameCardList":[]})");
}

TEST_F(DataGameUserTest, FirstStartOnTheFirstOfAMonthIsStillANewDay) {
    engine::SetNowForTests({2025, 1, 1, 0, 5, 0});
    // 1 - 1 gives 0, not the last day of the month before. No date has day 0, so it still differs
    // from today.
    EXPECT_EQ(user().GetDataGameUser().finishDailyTime, 0);
    EXPECT_EQ(user().GetDataGameUser().finishDailyMonth, 1);
}

// The new-day check hands on the date it compared; midnight passing since changes nothing.
TEST_F(DataGameUserTest, ANewDayIsRegisteredOnTheDateItIsGiven) {
    user();
    engine::SetNowForTests({2025, 4, 1, 0, 0, 1});
    // The clock is already on 1 April; reading it here would register day 1 of month 4.
    user().SetDayTime({2025, 3, 31, 23, 59, 59});
    EXPECT_EQ(user().GetDataGameUser().finishDailyTime, 31);
    EXPECT_EQ(user().GetDataGameUser().finishDailyMonth, 3);
}

TEST_F(DataGameUserTest, OneTimeWandGrantFollowsTheOldBalance) {
    // The grant is coin / 100 + 1 in whole numbers: 350 gives 3 + 1 = 4 and 99 gives 0 + 1 = 1.
    // Division rounds toward zero, so -50 also gives 1.
    const std::pair<int, int> cases[] = {{350, 4}, {0, 1}, {99, 1}, {100, 2}, {-50, 1}};
    for (const auto& [coin, wands] : cases) {
        // The holder is dropped before the flag and record are written, so that the next user()
        // call reads them. The flag must be false or the grant would be skipped.
        data::Singletons::ResetForTests();
        prefs::SaveBool("Prefs_InitMagicWand", false);
        GameSaveData::Instance()->Save("DataGameUserSave",
                                       R"({"coin":)" + std::to_string(coin) + R"(,"magicWand":9})");
        // The grant replaces the stored 9 wands and does not add to them.
        EXPECT_EQ(user().GetDataGameUser().magicWand, wands) << "coin " << coin;
        EXPECT_TRUE(prefs::GetBool("Prefs_InitMagicWand"));
        // Made once: a later start keeps the count.
        user().AddMagicWand(3);
        Restart();
        EXPECT_EQ(user().GetDataGameUser().magicWand, wands + 3) << "coin " << coin;
    }
}

TEST_F(DataGameUserTest, CoinsAndWands) {
    // Spending lowers the balance but leaves oneDayCoin alone; earning raises both, so the balance
    // goes 100, 70, 115 while the day's total is 45.
    user().SetCoin(-30);
    EXPECT_EQ(user().GetDataGameUser().coin, 70);
    EXPECT_EQ(user().GetDataGameUser().oneDayCoin, 0);
    user().SetCoin(45);
    EXPECT_EQ(user().GetDataGameUser().coin, 115);
    EXPECT_EQ(user().GetDataGameUser().oneDayCoin, 45);

    EXPECT_TRUE(user().UseMagicWand());
    EXPECT_TRUE(user().UseMagicWand());
    // A fresh record has two wands, so the third use is refused and the count stays at 0.
    EXPECT_FALSE(user().UseMagicWand());
    Restart();
    EXPECT_EQ(user().GetDataGameUser().magicWand, 0);
    EXPECT_EQ(user().GetDataGameUser().coin, 115);
}

TEST_F(DataGameUserTest, DealHistoryCountsRandomDealsInARow) {
    struct Case {
        std::vector<bool> deals;
        std::vector<int> counters;
    };
    // The counter grows when a random deal follows another random deal. The first one after a
    // winning deal gives 0, and a winning deal sets it back to 0, hence 0, 1, 0, 0, 1 in the
    // second row.
    const Case cases[] = {
        {{false, false, false}, {0, 1, 2}},
        {{false, false, true, false, false}, {0, 1, 0, 0, 1}},
        {{true, true}, {0, 0}},
    };
    for (const Case& c : cases) {
        // The holder is shared by the cases, so its state is set back by hand. The leftover 7
        // shows that the first deal sets the counter to 0 whatever it held.
        user().GetDataGamePlayingSave().isWinningDeal = true;
        user().GetDataGamePlayingSave().continuousRandomDeal = 7;
        std::vector<int> counters;
        for (bool deal : c.deals) {
            user().SetWinningDeal(deal);
            counters.push_back(user().GetDataGamePlayingSave().continuousRandomDeal);
        }
        EXPECT_EQ(counters, c.counters);
        EXPECT_EQ(user().GetDataGamePlayingSave().isWinningDeal, c.deals.back());
    }
}

TEST_F(DataGameUserTest, DealHistoryIsSavedWithTheTableNotByItself) {
    user().SetWinningDeal(false);
    user().SetWinningDeal(false);
    // SetWinningDeal changes memory only, so the restart loses both deals and the count is back at
    // 0.
    Restart();
    EXPECT_EQ(user().GetDataGamePlayingSave().continuousRandomDeal, 0);
    user().SetWinningDeal(false);
    user().SetWinningDeal(false);
    // Saving the last game's cards writes the whole playing record, and the two deals before it go
    // along: the first counts 0, the second 1.
    user().SetLastGameIndex({5, 4, 3});
    Restart();
    EXPECT_EQ(user().GetDataGamePlayingSave().continuousRandomDeal, 1);
    EXPECT_EQ(user().GetDataGamePlayingSave().lastGameCardList, (std::vector<int>{5, 4, 3}));
}

TEST_F(DataGameUserTest, DayCoinLabelBuckets) {
    // Labels come in steps of 50: 975 lies in 19 * 50 = 950 to 999. From exactly 1000 on there is
    // one label for any amount.
    const std::pair<int, std::string> cases[] = {
        {1, "0 to 49 coins"},      {49, "0 to 49 coins"},       {50, "50 to 99 coins"},
        {975, "950 to 999 coins"}, {999, "950 to 999 coins"},   {1000, "more 1000 coins"},
        {1001, "more 1000 coins"}, {123456, "more 1000 coins"},
    };
    for (const auto& [total, label] : cases) {
        EXPECT_EQ(data::DayCoinLabel(total), label) << total;
    }
}

TEST_F(DataGameUserTest, LastDayCoinIsReportedOnlyAfterAGame) {
    std::vector<std::pair<std::string, std::string>> events;
    user().onEvent = [&](const std::string& name, const std::string& value) {
        events.emplace_back(name, value);
    };
    user().SetCoin(49);

    // No game has been played, so nothing is reported and the 49 coins are kept for a later
    // report.
    user().RecordLastDayCoin();
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(user().GetDataGameUser().oneDayCoin, 49);

    // The game is counted in DataStatistics, a separate holder, which RecordLastDayCoin goes by. A
    // lost game is enough.
    data::DataStatistics::Instance()->LoseBattle(false);
    user().RecordLastDayCoin();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], std::make_pair(std::string("LastDayEarnCoin"), std::string("0 to 49 coins")));
    Restart();
    // Reporting sets the day's total to 0 and saves it, so the same coins are not reported again
    // after a restart.
    EXPECT_EQ(user().GetDataGameUser().oneDayCoin, 0);
}

TEST_F(DataGameUserTest, SavedTableRoundTripAndClear) {
    user().SetLastGameIndex({1, 2});
    // The lists differ in length and one is empty, which shows that shape is kept as given: three
    // card lists stand beside two flip lists.
    user().SetSavedCardList({{40, 3}, {}, {12}}, {{true}, {false, true}}, {12, 95, 340}, true, 1);
    Restart();
    data::DataGamePlayingSave& playing = user().GetDataGamePlayingSave();
    EXPECT_EQ(playing.savedCardListUC, (std::vector<std::vector<int>>{{40, 3}, {}, {12}}));
    EXPECT_EQ(playing.savedCardFlip, (std::vector<std::vector<bool>>{{true}, {false, true}}));
    EXPECT_EQ(playing.otherStatus, (std::vector<int>{12, 95, 340}));
    // The fourth argument was true and the flag comes back false, so it is stored the other way
    // round; a caller must not pass isDrawOneCard itself.
    EXPECT_FALSE(playing.isDrawOneCard);
    EXPECT_EQ(playing.gameMode, 1);

    // Clearing empties the three table lists but keeps the mode and the last game's cards.
    user().ClearSavedCardList();
    Restart();
    EXPECT_TRUE(user().GetDataGamePlayingSave().savedCardListUC.empty());
    EXPECT_TRUE(user().GetDataGamePlayingSave().savedCardFlip.empty());
    EXPECT_TRUE(user().GetDataGamePlayingSave().otherStatus.empty());
    EXPECT_EQ(user().GetDataGamePlayingSave().gameMode, 1);
    EXPECT_EQ(user().GetDataGamePlayingSave().lastGameCardList, (std::vector<int>{1, 2}));
}

TEST_F(DataGameUserTest, UnreadableRecordsStartFromDefaultsAndLeaveOtherKeys) {
    const std::pair<std::string, std::string> cases[] = {
        {"DataGameUserSave", R"({"coin":"lots"})"},
        {"DataGameUserSave", R"({"coin":5,)"},
        {"DataGamePlayingSave", R"({"savedCardListUC":[1,2]})"},
    };
    for (const auto& [key, text] : cases) {
        // The holder is dropped before the records are written; a live one would keep its old
        // values and not see the damage.
        Restart();
        const std::string other = R"({"played":3})";
        GameSaveData::Instance()->Save("DataGameUserSave", R"({"coin":700})");
        GameSaveData::Instance()->Save("DataGamePlayingSave", R"({"gameMode":1})");
        GameSaveData::Instance()->Save("SomethingElse", other);
        GameSaveData::Instance()->Save(key, text);
        log.lines.clear();

        // A damaged record falls back to its defaults without touching the other: with bad user
        // data the coins are 100 but the mode stays 1, and with a bad table the coins stay 700.
        const int expectedCoin = key == "DataGameUserSave" ? 100 : 700;
        const int expectedMode = key == "DataGamePlayingSave" ? 0 : 1;
        EXPECT_EQ(user().GetDataGameUser().coin, expectedCoin) << text;
        EXPECT_EQ(user().GetDataGamePlayingSave().gameMode, expectedMode) << text;
        EXPECT_TRUE(log.Contains("Load name: " + key + " , unreadable record")) << text;
        EXPECT_EQ(GameSaveData::Instance()->Load("SomethingElse"), other);
        // The damaged text is no longer under its key, so the next start does not meet it again.
        EXPECT_NE(GameSaveData::Instance()->Load(key), text);
    }
}

}  // namespace
