/*
 * Checks the arithmetic behind the win dialog's progress panel without opening any dialog: which
 * span a win falls in, where the pointer stands and which circles are lit. The expected values sit
 * on both sides of each change of span.
 */
#include "dialogs/WinProgress.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using dialogs::CircleLit;
using dialogs::HalfCircleShown;
using dialogs::ProgressAtWin;
using dialogs::ProgressPointX;

TEST(WinProgress, SpansOfSevenUpTo105WinsThenOfFourteen) {
    struct Case {
        int w, gap, oneThemeTime, currentbgIndex;
    };
    // Fifteen spans of seven end at 15 * 7 = 105. Win 426 is 321 past that, or 22 * 14 + 13, so it
    // is the thirteenth of span 16 + 22 = 38.
    const Case cases[] = {{1, 7, 1, 1},      {7, 7, 7, 1},      {8, 7, 1, 2},      {105, 7, 7, 15},
                          {106, 14, 1, 16},  {107, 14, 2, 16},  {119, 14, 14, 16}, {120, 14, 1, 17},
                          {426, 14, 13, 38}, {427, 14, 14, 38}, {430, 14, 3, 39}};
    for (const Case& c : cases) {
        const dialogs::WinProgress p = ProgressAtWin(c.w);
        EXPECT_EQ(p.themeGapCount, c.gap) << "W " << c.w;
        EXPECT_EQ(p.oneThemeTime, c.oneThemeTime) << "W " << c.w;
        EXPECT_EQ(p.currentbgIndex, c.currentbgIndex) << "W " << c.w;
    }
}

TEST(WinProgress, PointsRunFromTheCurrentToTheNextPicture) {
    std::vector<float> seven;
    for (int i = 0; i <= 7; ++i) {
        seven.push_back(ProgressPointX(i, 7));
    }
    EXPECT_EQ(seven, (std::vector<float>{-155, -75, -45, -15, 15, 45, 75, 155}));
    std::vector<float> fourteen;
    for (int i = 0; i <= 14; ++i) {
        fourteen.push_back(ProgressPointX(i, 14));
    }
    // Two wins share a point: point i of fourteen lies where point i / 2, rounded down, lies among
    // seven.
    EXPECT_EQ(fourteen,
              (std::vector<float>{-155, -155, -75, -75, -45, -45, -15, -15, 15, 15, 45, 45, 75, 75, 155}));
}

// The six circles as a row of marks: '#' filled, '/' half-filled, '.' empty.
std::string Circles(int num, int gap) {
    std::string row;
    for (int i = 0; i < 6; ++i) {
        // Filled is asked first, so it wins if both hold.
        row += CircleLit(i, num, gap) ? '#' : HalfCircleShown(i, num, gap) ? '/' : '.';
    }
    return row;
}

TEST(WinProgress, CirclesFillOnePerWinOrOneHalfPerWin) {
    EXPECT_EQ(Circles(0, 7), "......");
    EXPECT_EQ(Circles(1, 7), "#.....");
    EXPECT_EQ(Circles(6, 7), "######");
    EXPECT_EQ(Circles(0, 14), "......");
    EXPECT_EQ(Circles(1, 14), "/.....");
    EXPECT_EQ(Circles(2, 14), "#.....");
    // Five wins in halves: four fill two circles and the fifth half-fills the third.
    EXPECT_EQ(Circles(5, 14), "##/...");
    EXPECT_EQ(Circles(12, 14), "######");
    EXPECT_EQ(Circles(13, 14), "######") << "the thirteenth win's half circle is the next picture's";
}

}  // namespace
