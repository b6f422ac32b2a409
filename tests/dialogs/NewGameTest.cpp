/*
 * Drives the new-game dialog inside the running game and checks what each of its buttons does to
 * the statistics, the deal and the next dialog. The tests that count games begin with
 * StartNearWin, which restarts on known counters and a known card order; the others only load to
 * the game screen. Each then opens the dialog through the table's own button, taps inside it, and
 * lets time run before looking at anything that depends on the dialog having closed.
 */
#include <gtest/gtest.h>

#include "DialogFlow.h"
#include "data/DataStatistics.h"
#include "dialogs/PulseAnimation.h"
#include "dialogs/UITipGame.h"

namespace {

class NewGameTest : public DialogFlow {
protected:
    // Gives null when the dialog is not up after half a second. TapIn checks for that itself; a
    // caller that uses the pointer directly has to check first.
    ui::VexaView* OpenNewGame() {
        TapElement("mBtnNewGame");
        app->RunFor(0.5);
        return Dialog("UITipGame");
    }
    const data::DataStatisticsSave& Stats() { return data::DataStatistics::Instance()->GetData(); }
};

TEST_F(NewGameTest, GivingUpAnUnfinishedDrawThreeGameCountsItAndEndsTheStreak) {
    // The final true deals three cards, so the Mode2 counters are the ones to move: 4 games become
    // 5 and the streak of 3 drops to 0, while the total goes from 9 to 10.
    StartNearWin(5, 9,
                 {{"Mode2playtimes", 4},
                  {"Mode2wintimes", 3},
                  {"Mode2winSteaktimes", 3},
                  {"Allplaytimes", 4},
                  {"AllwinSteaktimes", 3}},
                 rules::GameMode::normal, true);
    // Held as a copy, because the saved list is compared again after the new deal.
    const std::vector<int32_t> before = Saved().lastGameCardList;
    ui::VexaView* dialog = OpenNewGame();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(Active(dialog, "btnReplay"));
    EXPECT_FALSE(Active(dialog, "btnReplayGray"));
    TapIn(dialog, "btnPlay");
    TapIn(dialog, "btnPlay");  // a second tap while it closes counts nothing more
    EXPECT_EQ(Stats().Mode2playtimes, 5);
    EXPECT_EQ(Stats().Mode2winSteaktimes, 0);
    EXPECT_EQ(Stats().AllwinSteaktimes, 0);
    EXPECT_EQ(Stats().playtimes, 10);
    // Left out of the prepared record, so it starts at 0 and shows that a draw-three game does not
    // touch the draw-one count.
    EXPECT_EQ(Stats().Mode1playtimes, 0);
    Settle();
    EXPECT_EQ(Dialog("UITipGame"), nullptr);
    EXPECT_TRUE(game().isPlayingGame);
    EXPECT_EQ(game().moveNum, 0) << "a new deal";
    // The prepared table stores the order 0 to 51, so any other order proves a fresh shuffle.
    EXPECT_NE(Saved().lastGameCardList, before);
}

TEST_F(NewGameTest, ReplayCountsNothingAndDealsTheSameOrderAgain) {
    // Draw one is the default of StartNearWin, so here the Mode1 counters are the ones at risk.
    StartNearWin(5, 9, {{"Mode1playtimes", 4}, {"Mode1winSteaktimes", 2}});
    const std::vector<int32_t> before = Saved().lastGameCardList;
    TapIn(OpenNewGame(), "btnReplay");
    Settle();
    EXPECT_EQ(Stats().playtimes, 9);
    EXPECT_EQ(Stats().Mode1playtimes, 4);
    EXPECT_EQ(Stats().Mode1winSteaktimes, 2);
    EXPECT_EQ(Dialog("UITipGame"), nullptr);
    EXPECT_TRUE(game().isPlayingGame);
    EXPECT_EQ(game().moveNum, 0);
    EXPECT_EQ(Saved().lastGameCardList, before);
}

TEST_F(NewGameTest, DailyAndStatisticsOpenTheirDialogsOnceItHasClosed) {
    LoadToGame();
    ui::VexaView* dialog = OpenNewGame();
    TapIn(dialog, "btnStatistics");
    // TapIn runs just one step after the tap, so the dialog is still closing at this point.
    EXPECT_FALSE(Shown("UITipStatistics")) << "not before the new-game dialog has closed";
    app->RunFor(1);
    EXPECT_EQ(Dialog("UITipGame"), nullptr);
    EXPECT_TRUE(Shown("UITipStatistics"));

    // Clears the way to the table, whose new-game button the next line has to tap.
    Dialog("UITipStatistics")->Close(false);
    TapIn(OpenNewGame(), "btnDaily");
    app->RunFor(1);
    EXPECT_EQ(Dialog("UITipGame"), nullptr);
    EXPECT_TRUE(Shown("UITipDaily"));
}

TEST_F(NewGameTest, WithNoGameOnTheTableReplayIsGreyAndPlayPulses) {
    LoadToGame();
    game().SetGameEnd();  // the table as the win dialog's close leaves it
    // OpenNewGame returns the base view; the cast gives access to the pulse animation of the play
    // button.
    auto* dialog = dynamic_cast<dialogs::UITipGame*>(OpenNewGame());
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(Active(dialog, "btnReplay"));
    EXPECT_TRUE(Active(dialog, "btnReplayGray"));
    ASSERT_NE(dialog->animPlayButton, nullptr);
    EXPECT_TRUE(dialog->animPlayButton->IsPlaying());
    // Two scales taken 0.3 seconds apart show that the button really moves, which IsPlaying alone
    // would not.
    const float first = dialog->animPlayButton->node()->scale().x;
    app->RunFor(0.3);
    EXPECT_NE(dialog->animPlayButton->node()->scale().x, first);

    TapIn(dialog, "btnPlay");
    Settle();
    EXPECT_EQ(Stats().playtimes, 0) << "nothing was on the table to give up";
    EXPECT_TRUE(game().isPlayingGame);
}

}  // namespace
