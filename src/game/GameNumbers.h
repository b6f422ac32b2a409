#pragma once

#include <string>

namespace game {

// The clock as minutes and seconds, each at least two digits: 65 -> "01:05", 6000 -> "100:00".
std::string ClockText(int seconds);
// The win bonus for the time and the moves of a game: each part 3000 less 10 a second (or a
// move), never below 0.
int WinBonus(int seconds, int moves);
// The background a win unlocks by the lifetime win count (this win included), or 0: one every
// 7 wins up to 105 (backgrounds 2 to 16), then one every 14 up to 427 (17 to 39).
int BackgroundUnlockedAtWin(int winTimes);
// Whether a start on `today` (day of the month, month) is a new calendar day for the stored
// day and month of the last one. Only day and month count.
bool IsNewCalendarDay(int storedDay, int storedMonth, int todayDay, int todayMonth);

}  // namespace game
