/*
 * Works out the game's small numbers from its arguments alone, with no stored state.
 */
#include "game/GameNumbers.h"

#include <algorithm>
#include <cstdio>

#include "rules/Define.h"

namespace game {

std::string ClockText(int seconds) {
    const int s = std::max(seconds, 0);
    char text[24];
    std::snprintf(text, sizeof text, "%02d:%02d", s / 60, s % 60);
    return text;
}

int WinBonus(int seconds, int moves) {
    return std::max(0, 3000 - 10 * seconds) + std::max(0, 3000 - 10 * moves);
}

int BackgroundUnlockedAtWin(int winTimes) {
    const int w = winTimes;
    if (w >= 1 && w <= 105) {
        // Win 7 gives 6 % 7 == 6 and 6 / 7 + 2 = 2; win 8 gives 7 % 7 == 0, so nothing.
        return (w - 1) % 7 == 6 ? (w - 1) / 7 + 2 : 0;
    }
    if (w >= 106 && w <= rules::Define::MaxUnlocBGkWinTimes) {
        // Win 119 gives 13 % 14 == 13 and 13 / 14 + 17 = 17.
        return (w - 106) % 14 == 13 ? (w - 106) / 14 + 17 : 0;
    }
    return 0;
}

bool IsNewCalendarDay(int storedDay, int storedMonth, int todayDay, int todayMonth) {
    return storedDay != todayDay || storedMonth != todayMonth;
}

}  // namespace game
