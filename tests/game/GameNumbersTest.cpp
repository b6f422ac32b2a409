/*
 * Checks the plain number rules of the game against fixed tables: the clock text, the win bonus,
 * the background unlocks and the new-day test.
 */
#include <gtest/gtest.h>

#include "game/GameNumbers.h"

namespace {

TEST(GameNumbers, TheClockShowsMinutesAndSecondsOfAtLeastTwoDigits) {
    // Minutes are not folded into hours: 6000 seconds read "100:00".
    const std::pair<int, const char*> cases[] = {{0, "00:00"},    {59, "00:59"},   {65, "01:05"},
                                                 {3600, "60:00"}, {3661, "61:01"}, {6000, "100:00"}};
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(game::ClockText(seconds), text) << seconds;
    }
}

TEST(GameNumbers, TheWinBonusShrinksWithTimeAndMovesAndNeverGoesBelowZero) {
    EXPECT_EQ(game::WinBonus(100, 80), 2000 + 2200);
    EXPECT_EQ(game::WinBonus(400, 350), 0);
    EXPECT_EQ(game::WinBonus(0, 0), 6000);
    // Time and moves are clamped apart: 299 seconds leave 10 points, and 301 moves leave 0 instead
    // of taking 10 away.
    EXPECT_EQ(game::WinBonus(299, 301), 10);
}

TEST(GameNumbers, BackgroundsUnlockEverySevenWinsThenEveryFourteen) {
    // Win 105 gives 105 / 7 + 1 = 16; from there 14 wins are needed, so 427 gives 16 + 322 / 14 =
    // 39.
    const std::pair<int, int> cases[] = {{1, 0},    {6, 0},   {7, 2},    {14, 3},  {104, 0},
                                         {105, 16}, {106, 0}, {112, 0},  {118, 0}, {119, 17},
                                         {133, 18}, {426, 0}, {427, 39}, {428, 0}, {441, 0}};
    for (const auto& [wins, background] : cases) {
        EXPECT_EQ(game::BackgroundUnlockedAtWin(wins), background) << wins;
    }
    for (int w = 106; w <= 118; ++w) {
        EXPECT_EQ(game::BackgroundUnlockedAtWin(w), 0) << w;
    }
}

TEST(GameNumbers, ANewCalendarDayComparesOnlyDayAndMonth) {
    EXPECT_FALSE(game::IsNewCalendarDay(24, 12, 24, 12)) << "a second start on the same day";
    EXPECT_TRUE(game::IsNewCalendarDay(24, 11, 24, 12)) << "the same day of the next month";
    EXPECT_TRUE(game::IsNewCalendarDay(23, 12, 24, 12));
    // The year is no parameter, so this is the same call as the first.
    EXPECT_FALSE(game::IsNewCalendarDay(24, 12, 24, 12)) << "the same date a year later";
}

}  // namespace
