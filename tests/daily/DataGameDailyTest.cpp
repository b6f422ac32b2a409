/*
 * Runs the daily challenge holder through simulated starts of the game on chosen dates. Each start
 * drops the holders, reopens the store and sets the clock; the next call to daily() then creates
 * the holder from the stored text or, without one, from the date. Months are added and days opened
 * by a separate new-day step, so the tests compare the month list before and after it. The
 * remaining tests cover selection, wins, rewards, finished-day counts, damaged records and the
 * exact stored text.
 */
#include "daily/DataGameDaily.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "data/GameSaveData.h"
#include "support/TestEnv.h"

namespace {

using namespace daily;

class DataGameDailyTest : public TestEnv {
protected:
    // Starts the game on a date: new holders from the flushed store.
    void StartOn(int year, int month, int day) {
        // The holders go before the store is reopened and the clock moved, so the next Instance()
        // call builds its state from the reopened store and the new date. A reference or pointer
        // into the old holder must not be used after this.
        data::Singletons::ResetForTests();
        ReopenStore();
        engine::SetNowForTests({year, month, day, 9, 30, 0});
    }
    // The start-up work of a new day.
    void NewDay() {
        // Months come first, so that the days of a month just added are already in the list when
        // UnlockDay looks for days to open.
        daily().CheckAndAddMonth();
        daily().UnlockDay();
    }
    DataGameDaily& daily() { return *DataGameDaily::Instance(); }
    const std::vector<DataMonthState>& months() { return daily().GetDataGameDailySave().monthList; }

    // The months as "year-month:states", one digit per day, e.g. "2025-1:1111100".
    std::vector<std::string> Picture() {
        std::vector<std::string> out;
        // The year is read from the first day of the month, so a month with an empty dayList must
        // not reach this loop.
        for (const DataMonthState& stored : months()) {
            std::string line =
                std::to_string(stored.dayList.front().year) + "-" + std::to_string(stored.month) + ":";
            for (const DataDayState& day : stored.dayList) {
                // The digit is the number of the enum value, so this works while the values stay
                // below 10: '0' is a locked day and '1' an open one.
                line += static_cast<char>('0' + static_cast<int>(day.dayState));
            }
            out.push_back(line);
        }
        return out;
    }
    static std::string States(int open, int locked, char openState = '1') {
        return std::string(open, openState) + std::string(locked, '0');
    }
};

TEST_F(DataGameDailyTest, FirstRecordHoldsThreeMonthsOpenUpToToday) {
    struct Case {
        int year, month, day;
        std::vector<std::string> picture;
    };
    // The dates cover a year crossing, the last day of a month, the first day of a month and a
    // leap February. For 15 January 2025 the two months before are fully open and January has 15
    // open and 31 - 15 = 16 locked days.
    const Case cases[] = {
        {2025, 1, 15, {"2024-11:" + States(30, 0), "2024-12:" + States(31, 0), "2025-1:" + States(15, 16)}},
        {2025, 2, 28, {"2024-12:" + States(31, 0), "2025-1:" + States(31, 0), "2025-2:" + States(28, 0)}},
        {2025, 3, 1, {"2025-1:" + States(31, 0), "2025-2:" + States(28, 0), "2025-3:" + States(1, 30)}},
        {2024, 4, 2, {"2024-2:" + States(29, 0), "2024-3:" + States(31, 0), "2024-4:" + States(2, 28)}},
    };
    for (const Case& c : cases) {
        StartOn(c.year, c.month, c.day);
        // StartOn keeps what is stored, so the record of the case before is blanked here, before
        // Picture() creates the holder. An empty text counts as no record.
        store().SetString("DataGameDailySave", "");
        EXPECT_EQ(Picture(), c.picture) << c.year << "-" << c.month << "-" << c.day;
        const DataGameDailySave& save = daily().GetDataGameDailySave();
        EXPECT_EQ(save.selectYear + save.selectMonth + save.selectDay, 0);
    }
}

TEST_F(DataGameDailyTest, AStartLoadsTheRecordAndOpensNothing) {
    StartOn(2025, 1, 15);
    daily();
    StartOn(2025, 1, 20);
    // Five days have passed, but loading alone leaves the 15 open days of the first start; it
    // takes NewDay to reach 20.
    EXPECT_EQ(Picture().back(), "2025-1:" + States(15, 16));
    NewDay();
    EXPECT_EQ(Picture().back(), "2025-1:" + States(20, 11));
    EXPECT_EQ(months().size(), 3u);
}

TEST_F(DataGameDailyTest, CatchUpAcrossMissingMonthsAndYears) {
    struct Case {
        std::pair<int, int> first;  // month and day of the first start
        int year;                   // of the first start
        int nextYear, nextMonth, nextDay;
        std::vector<std::string> added;
    };
    // From 20 March to 10 June the months April, May and June are added, the first two fully open
    // and June up to day 10. The later cases cross a year end, by several months and by a single
    // day, and end on the last day of a month.
    const Case cases[] = {
        {{3, 20},
         2025,
         2025,
         6,
         10,
         {"2025-4:" + States(30, 0), "2025-5:" + States(31, 0), "2025-6:" + States(10, 20)}},
        {{11, 5},
         2024,
         2025,
         2,
         5,
         {"2024-12:" + States(31, 0), "2025-1:" + States(31, 0), "2025-2:" + States(5, 23)}},
        {{12, 31}, 2024, 2025, 1, 1, {"2025-1:" + States(1, 30)}},
        {{2, 10}, 2024, 2024, 3, 31, {"2024-3:" + States(31, 0)}},
    };
    for (const Case& c : cases) {
        StartOn(c.year, c.first.first, c.first.second);
        store().SetString("DataGameDailySave", "");
        daily();
        StartOn(c.nextYear, c.nextMonth, c.nextDay);
        // This call also creates the holder for the later date, so the picture shows the loaded
        // record before any new-day work.
        const std::vector<std::string> before = Picture();
        NewDay();
        const std::vector<std::string> after = Picture();
        ASSERT_EQ(after.size(), before.size() + c.added.size());
        // The formerly newest month now lies in the past and is fully open.
        const std::string& old = after[before.size() - 1];
        // The search begins at the colon because the year in front of it contains a '0' of its
        // own.
        EXPECT_EQ(old.find('0', old.find(':')), std::string::npos) << old;
        EXPECT_EQ(std::vector<std::string>(after.begin() + static_cast<long>(before.size()), after.end()),
                  c.added);
    }
}

TEST_F(DataGameDailyTest, ClockGoneBackChangesNothing) {
    StartOn(2025, 3, 20);
    daily();
    StartOn(2025, 2, 10);
    const std::vector<std::string> before = Picture();
    // March is still the newest stored month while today is in February, so there is no month to
    // add, and the later month is not removed either.
    daily().CheckAndAddMonth();
    EXPECT_EQ(Picture(), before);
}

// Setting the clock back, or flying west across a month end (Berlin on 1 March, then Los
// Angeles where it is still 28 February), opens no day after today's date.
TEST_F(DataGameDailyTest, ANewestMonthAfterTodayOpensNoDay) {
    struct Case {
        int year, month, day;
        int laterYear, laterMonth, laterDay;
    };
    // In the first case March has one open day while today is the 28th; opening by day number
    // alone would wrongly open 28 days of March. In the second, December 2024 is not stored at
    // all, as the list starts with January 2025.
    const Case cases[] = {{2025, 3, 1, 2025, 2, 28}, {2025, 3, 5, 2024, 12, 31}, {2025, 1, 2, 2024, 12, 31}};
    for (const Case& c : cases) {
        StartOn(c.year, c.month, c.day);
        store().SetString("DataGameDailySave", "");
        daily();
        StartOn(c.laterYear, c.laterMonth, c.laterDay);
        const std::vector<std::string> before = Picture();
        NewDay();
        EXPECT_EQ(Picture(), before) << c.year << "-" << c.month << "-" << c.day;
    }
}

// A month stored without its id, or with a wrong one, is known by the dates of its days.
TEST_F(DataGameDailyTest, AMonthWithoutItsIdIsReadByTheDatesOfItsDays) {
    // The id is taken out, set to 0, or replaced by 299, the id of November 2024, which is also in
    // the list. The last edit changes the month number too, so the dates of the days are all that
    // still says January 2025.
    const std::pair<std::string, std::string> edits[] = {
        {R"("monthId":301,)", ""},
        {R"("monthId":301,)", R"("monthId":0,)"},
        {R"("monthId":301,"month":1,)", R"("monthId":299,"month":11,)"}};
    for (const auto& [from, to] : edits) {
        StartOn(2025, 1, 15);
        store().SetString("DataGameDailySave", "");
        daily();
        std::string text = data::GameSaveData::Instance()->Load("DataGameDailySave");
        ASSERT_NE(text.find(from), std::string::npos);
        // The id 301 belongs to a single month, so the first match is the month to be edited.
        text.replace(text.find(from), from.size(), to);
        data::GameSaveData::Instance()->Save("DataGameDailySave", text);
        StartOn(2025, 1, 20);
        log.lines.clear();
        NewDay();
        // Picture prints the month's own number, so "2025-1" here also shows that the number
        // changed to 11 by the last edit was put right.
        EXPECT_EQ(Picture(), (std::vector<std::string>{"2024-11:" + States(30, 0), "2024-12:" + States(31, 0),
                                                       "2025-1:" + States(20, 11)}))
            << to;
        EXPECT_EQ(months().back().monthId, 301);
        EXPECT_TRUE(log.Contains("read as 301 from its days")) << to;
    }
}

TEST_F(DataGameDailyTest, AClockFarAheadAddsAtMostTwoYearsOfMonths) {
    StartOn(2025, 1, 15);
    daily();
    StartOn(2099, 6, 1);
    NewDay();
    // January 2025 to June 2099 is 74 * 12 + 5 = 893 months. Just the last 24 are appended to the
    // 3 stored ones, so the list jumps from 2025-1 straight to 2097-7 and code that walks it
    // cannot take neighbouring entries for neighbouring months.
    ASSERT_EQ(months().size(), 3u + DataGameDaily::kMaxAddedMonths);
    EXPECT_EQ(Picture()[3], "2097-7:" + States(31, 0));
    EXPECT_EQ(Picture().back(), "2099-6:" + States(1, 29));
    EXPECT_TRUE(log.Contains("months since the newest stored one, adding only the last 24"));
}

// The new-day check reads the date once and hands it on: a check that began on 31 January
// registers 31 January even when midnight has passed since.
TEST_F(DataGameDailyTest, TheNewDayWorkRegistersTheDateItIsGiven) {
    StartOn(2025, 1, 30);
    daily();
    StartOn(2025, 2, 1);
    const CalendarDate checked{2025, 1, 31};
    // The clock already says 1 February. If either call read it again, a fourth month would appear
    // or January would be treated as past.
    daily().CheckAndAddMonth(checked);
    daily().UnlockDay(checked);
    EXPECT_EQ(Picture().back(), "2025-1:" + States(31, 0));
    EXPECT_EQ(months().size(), 3u);
}

TEST_F(DataGameDailyTest, SelectionAndDealIndex) {
    // The index is (month - 1) * 31 + day - 1, with 31 places for each month whatever its length:
    // 5 May gives 4 * 31 + 4 = 128. After 29 February at 59 the next date, 1 March, is 62, so 60
    // and 61 stay unused. The year plays no part.
    const std::pair<std::pair<int, int>, int> cases[] = {
        {{1, 1}, 0}, {{5, 5}, 128}, {{2, 29}, 59}, {{3, 1}, 62}, {{12, 31}, 371}};
    for (const auto& [date, index] : cases) {
        EXPECT_EQ(DealIndex(date.first, date.second), index);
    }
    StartOn(2024, 5, 20);
    daily().SetDaySelect(2024, 5, 5);
    // The restart on the next day shows that the selection is stored and is not moved along with
    // the date.
    StartOn(2024, 5, 21);
    EXPECT_EQ(daily().GetDataGameDailySave().selectYear, 2024);
    EXPECT_EQ(daily().SelectedDealIndex(), 128);
}

TEST_F(DataGameDailyTest, WinsRaiseMedalAndBestScoreOnly) {
    StartOn(2025, 1, 15);
    daily().FinishOneDailyChallenge(2025, 1, 3, DayState::isFinish, 3, 800);
    // A weaker win on the same day must not lower the best score of 800.
    daily().FinishOneDailyChallenge(2025, 1, 3, DayState::isFinish, 3, 500);
    // Starting again shows that the wins were saved by FinishOneDailyChallenge itself.
    StartOn(2025, 1, 15);
    const DataDayState* day = daily().GetOneDaySave(2025, 1, 3);
    ASSERT_NE(day, nullptr);
    EXPECT_EQ(day->dayState, DayState::isFinish);
    EXPECT_EQ(day->metalState, 3);
    EXPECT_EQ(day->bestScore, 800);
    daily().FinishOneDailyChallenge(2025, 1, 3, DayState::isFinish, 3, 950);
    EXPECT_EQ(daily().GetOneDaySave(2025, 1, 3)->bestScore, 950);
    // Opening keeps what was won.
    daily().GetOneDaySave(2025, 1, 3)->Open();
    EXPECT_EQ(daily().GetOneDaySave(2025, 1, 3)->metalState, 3);
}

TEST_F(DataGameDailyTest, MissingMonthIsLoggedAndChangesNothing) {
    StartOn(2024, 12, 10);
    // A first record made in December 2024 holds October to December, so January 2025, id 301, has
    // no entry.
    daily();
    const std::string before = data::GameSaveData::Instance()->Load("DataGameDailySave");
    log.lines.clear();
    daily().FinishOneDailyChallenge(2025, 1, 3, DayState::isFinish, 3, 500);
    daily().SetOneMonthReward(2025, 1, 3);
    EXPECT_EQ(daily().GetOneDaySave(2025, 1, 3), nullptr);
    EXPECT_TRUE(log.Contains("Error in SetDayState, wrong monthid 301"));
    // Comparing the whole stored text shows that neither failed call wrote anything, not even a
    // changed field elsewhere.
    EXPECT_EQ(data::GameSaveData::Instance()->Load("DataGameDailySave"), before);

    // For a stored month the reward is saved at once, as the flag is still set after the restart.
    daily().SetOneMonthReward(2024, 12, 1);
    StartOn(2024, 12, 10);
    EXPECT_TRUE(daily().GetOneMonthSave(2024, 12)->hasGetReward);
}

TEST_F(DataGameDailyTest, FinishedDayCountsAndLastUnfinishedDay) {
    StartOn(2025, 1, 15);
    // Changes the day in place through the pointer from GetOneDaySave. The pointer is null when
    // the month is not stored, so the dates used here must lie in November 2024 to January 2025.
    const auto finish = [this](int year, int month, int day) {
        daily().GetOneDaySave(year, month, day)->SetDayState(DayState::isFinish, 3, 100);
    };
    for (int d = 1; d <= 31; ++d) {
        finish(2024, 12, d);
    }
    for (int d = 1; d <= 19; ++d) {
        finish(2024, 11, d);
    }
    for (int d = 1; d <= 15; ++d) {
        finish(2025, 1, d);
    }
    // The argument is a position in the month list, oldest first, not a month number.
    EXPECT_EQ(daily().GetLastUnfinishedDayInMonth(0), 30);  // November: 20..30 still open
    EXPECT_EQ(daily().GetLastUnfinishedDayInMonth(1), 31);  // December: all finished
    // Days 16 to 31 are locked and do not count as unfinished, so the answer is 15 and not 31.
    EXPECT_EQ(daily().GetLastUnfinishedDayInMonth(2), 15);  // January: every open day finished
    // Position 3 is past the end of the three months and gives 0, which is no valid day.
    EXPECT_EQ(daily().GetLastUnfinishedDayInMonth(3), 0);
    EXPECT_EQ(daily().GetOneMonthFinishDaysCount(*daily().GetOneMonthSave(2024, 11)), 19);
    // 19 in November, 31 in December and 15 in January make 65.
    EXPECT_EQ(daily().GetAllMonthFinishDaysCount(), 65);

    // A past month whose day 20 is the last open one.
    for (int d = 21; d <= 30; ++d) {
        finish(2024, 11, d);
    }
    EXPECT_EQ(daily().GetLastUnfinishedDayInMonth(0), 20);
}

TEST_F(DataGameDailyTest, UnreadableRecordStartsAfreshAndLeavesOtherKeys) {
    // One text has the wrong type inside a month, one is valid but holds no month, and one breaks
    // off. An empty month list is treated like damage because the holder needs months to work on.
    const std::string cases[] = {R"({"monthList":[{"dayList":"x"}]})", R"({"monthList":[]})", "{"};
    for (const std::string& text : cases) {
        StartOn(2025, 1, 15);
        data::GameSaveData::Instance()->Save("DataGameDailySave", text);
        data::GameSaveData::Instance()->Save("DataGameUserSave", R"({"coin":700})");
        // The second start drops any holder and reads the damaged text just written.
        StartOn(2025, 1, 15);
        log.lines.clear();
        EXPECT_EQ(months().size(), 3u) << text;
        EXPECT_FALSE(log.lines.empty()) << text;
        EXPECT_EQ(data::GameSaveData::Instance()->Load("DataGameUserSave"), R"({"coin":700})");
        // Reading the store directly shows that the fresh three months were written back and do
        // not live in memory alone.
        EXPECT_EQ(
            data::GameSaveData::Instance()->Load<DataGameDailySave>("DataGameDailySave")->monthList.size(),
            3u);
    }
}

TEST_F(DataGameDailyTest, StoredRecordFormat) {
    StartOn(2025, 1, 15);
    daily();
    const std::string text = data::GameSaveData::Instance()->Load("DataGameDailySave");
    // Searching backwards from position 0 can match at the very start alone, so a result of 0
    // means the text begins with this prefix. Renaming or reordering fields, or renumbering the
    // day states, fails here.
    EXPECT_EQ(
        text.rfind(R"({"monthList":[{"dayList":[{"dayState":1,"metalState":0,"bestScore":0,"year":2024,)"
                   R"("month":11,"day":1},)",
                   0),
        0u)
        << text.substr(0, 200);
    // November 2024 starts on a Friday, 5, and 5 + 30 = 35 cells make exactly 5 weeks.
    EXPECT_NE(
        text.find(
            R"("firstDayOfWeek":5,"weekCountOfMonth":5,"monthId":299,"month":11,"hasGetReward":false})"),
        std::string::npos);
    EXPECT_NE(text.find(R"(],"selectYear":0,"selectMonth":0,"selectDay":0})"), std::string::npos);
}

}  // namespace
