/*
 * Moves a fake clock between restarts on one store and checks when a start counts as a new day.
 * The date of the last start is kept in the store, so each step depends on the one before it.
 */
#include <gtest/gtest.h>

#include "data/DataGameUser.h"
#include "engine/WallClock.h"
#include "game/GameFixture.h"

namespace {

class NewDay : public GameFixture {
protected:
    int DayTime() { return data::DataGameUser::Instance()->GetDataGameUser().dayTime; }
};

TEST_F(NewDay, TwoStartsOnOneDayRegisterOneNewDayAndTheNextMonthAnother) {
    engine::SetNowForTests({2026, 3, 15, 10, 0, 0});
    Restart();
    LoadToGame();
    EXPECT_TRUE(control().isNewDay);
    EXPECT_EQ(DayTime(), 1);
    EXPECT_TRUE(data::DataGameUser::Instance()->GetDataGameUser().hadPlayedGame)
        << "the first open is reported";

    engine::SetNowForTests({2026, 3, 15, 22, 0, 0});
    Restart();
    LoadToGame();
    EXPECT_FALSE(control().isNewDay);
    EXPECT_EQ(DayTime(), 1);

    // The day is 15 again but the month differs, so comparing the day alone would miss it.
    engine::SetNowForTests({2026, 4, 15, 9, 0, 0});
    Restart();
    LoadToGame();
    EXPECT_TRUE(control().isNewDay);
    EXPECT_EQ(DayTime(), 2);

    engine::SetNowForTests({2027, 4, 15, 9, 0, 0});
    Restart();
    LoadToGame();
    EXPECT_FALSE(control().isNewDay) << "only day and month count";
}

// The new-day check reads the clock once and hands that date on, so a start at midnight
// registers one day everywhere.
TEST_F(NewDay, TheNewDayWorkReadsTheClockOnlyForTheCheck) {
    const engine::WallTime noon = engine::FromLocal({2026, 3, 15, 12, 0, 0});
    int reads = 0;
    const auto firstFrameReads = [&](engine::WallTime now) {
        engine::SetNow([&reads, now] {
            ++reads;
            return now;
        });
        Restart();
        // Whatever Restart itself read is dropped; only the first frame is counted.
        reads = 0;
        app->Step();
        // Takes the counting clock out again, as it refers to a local of this test.
        engine::SetNow({});
        return reads;
    };
    // Registers the date, so the next call at the same time is a start on a known day.
    firstFrameReads(noon);
    const int sameDay = firstFrameReads(noon);
    EXPECT_FALSE(control().isNewDay);
    const int newDay = firstFrameReads(noon + std::chrono::hours(24));
    EXPECT_TRUE(control().isNewDay);
    // The work of a new day may add no reading of its own to those of an ordinary start.
    EXPECT_EQ(newDay, sameDay);
}

}  // namespace
