/*
 * Pure arithmetic that turns a win count into a place on the progress bar, and that place into
 * pointer positions and circle states.
 */
#include "dialogs/WinProgress.h"

namespace dialogs {
namespace {

// Wins up to here unlock a background every 7 wins; after it every 14.
constexpr int kLastShortSpanWin = 105;
constexpr int kFirstLongSpanBackground = 16;
constexpr float kEndX = 155;

}  // namespace

WinProgress ProgressAtWin(int w) {
    WinProgress p;
    p.themeGapCount = w <= kLastShortSpanWin ? 7 : 14;
    if (w > kLastShortSpanWin) {
        // Counted from win 106: win 106 gives place 1 of background 16, and win 120 gives place 1
        // of background 17.
        const int n = w - (kLastShortSpanWin + 1);
        p.oneThemeTime = n % p.themeGapCount + 1;
        p.currentbgIndex = kFirstLongSpanBackground + n / p.themeGapCount;
    } else {
        p.oneThemeTime = (w - 1) % p.themeGapCount + 1;
        p.currentbgIndex = 1 + (w - 1) / p.themeGapCount;
    }
    return p;
}

float ProgressPointX(int index, int gap) {
    if (index == 0 || (index == 1 && gap == 14)) {
        return -kEndX;
    }
    if (index == gap) {
        return kEndX;
    }
    // Halving makes wins 2 and 3 share circle 1 at -75; wins 12 and 13 share circle 6 at 75.
    const int k = gap == 14 ? index / 2 : index;
    return 30.0f * static_cast<float>(k) - 105.0f;
}

bool CircleLit(int circle, int num, int gap) {
    return gap == 14 ? circle < num / 2 : circle < num;
}

bool HalfCircleShown(int circle, int num, int gap) {
    return gap == 14 && num % 2 == 1 && circle == num / 2;
}

}  // namespace dialogs
