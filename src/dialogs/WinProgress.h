#pragma once

namespace dialogs {

// The progress towards the next table background as the win dialog shows it, by the lifetime
// win count W (this win included). Backgrounds 1 to 16 take 7 wins each, the later ones 14.
struct WinProgress {
    // Wins per background: 7 below 106 wins, 14 from 106 on.
    int themeGapCount = 7;
    // This win's place in the current background's span, 1 to themeGapCount.
    int oneThemeTime = 1;
    // The background whose span this win belongs to; the next one is currentbgIndex + 1.
    int currentbgIndex = 1;
};

WinProgress ProgressAtWin(int winTimes);

// The y of every point of the progress bar.
inline constexpr float kProgressPointY = 50;

// The x of point `index` of the bar: -155 at the current background, 155 at the next, the
// circles between them 30 apart; with 14 wins per background each circle stands for two wins.
float ProgressPointX(int index, int themeGapCount);

// Which circles show after `num` wins of the span: circle i is filled, and with 14 wins per
// background an odd count shows the half-filled circle num / 2.
bool CircleLit(int circle, int num, int themeGapCount);
bool HalfCircleShown(int circle, int num, int themeGapCount);

}  // namespace dialogs
