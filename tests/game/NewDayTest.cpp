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

}  // namespace
