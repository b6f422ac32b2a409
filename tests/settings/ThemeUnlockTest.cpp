/*
 * Checks the win totals at which theme backgrounds unlock, from id to total and back, and that
 * catching up stores the backgrounds earned so far in DataSetting.
 */
#include "settings/ThemeUnlock.h"

#include <gtest/gtest.h>

#include <vector>

#include "settings/DataSetting.h"
#include "support/TestEnv.h"

namespace {

using settings::BackgroundReachedAt;
using settings::BackgroundThreshold;

class ThemeUnlockTest : public TestEnv {};

TEST_F(ThemeUnlockTest, ThresholdsComeEverySevenWinsThenEveryFourteen) {
    // Id 16 needs 15 * 7 = 105 wins; id 39 needs 105 + 23 * 14 = 427. Ids outside 1 to 39 give -1.
    const std::vector<std::pair<int, int>> cases = {{1, 0},    {2, 7},    {3, 14},   {16, 105}, {17, 119},
                                                    {18, 133}, {38, 413}, {39, 427}, {0, -1},   {40, -1}};
    for (const auto& [id, wins] : cases) {
        EXPECT_EQ(BackgroundThreshold(id), wins) << id;
    }
}

TEST_F(ThemeUnlockTest, OnlyAWinTotalOnAThresholdReachesABackground) {
    // 112 is a multiple of 7 but lies past 105, where steps are 14.
    const std::vector<std::pair<int, int>> cases = {{7, 2},    {8, 0},    {105, 16}, {112, 0},
                                                    {119, 17}, {427, 39}, {434, 0},  {0, 0}};
    for (const auto& [wins, id] : cases) {
        EXPECT_EQ(BackgroundReachedAt(wins), id) << wins;
    }
}

TEST_F(ThemeUnlockTest, CatchingUpAtFiftyWinsUnlocksTwoToEight) {
    settings::CatchUpBackgrounds(50);
    EXPECT_EQ(settings::DataSetting::Instance()->GetUnLockThemeBg(),
              (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    // The second call adds only 9 to 16, without repeating earlier ones.
    settings::CatchUpBackgrounds(105);
    EXPECT_EQ(settings::DataSetting::Instance()->GetUnLockThemeBg().size(), 16u);
}

}  // namespace
