/*
 * Opens the calendar, the options and the pickers over a dealt game and checks that a choice made
 * there reaches the table, the settings or the day's record. Each test loads to the game, opens a
 * dialog through the controller, lets its opening run for 0.6 seconds and then taps the real
 * nodes. Some choices act at once and others when the dialog closes or with a later game, so the
 * tests look at the table both while dialogs are open and after.
 */
#include <gtest/gtest.h>

#include "analytics/SolitaireAnalyics.h"
#include "daily/DataGameDaily.h"
#include "data/DataStatistics.h"
#include "dialogs/daily/UIDailyItem.h"
#include "dialogs/daily/UITipDaily.h"
#include "dialogs/options/UITipOption.h"
#include "dialogs/themes/UIThemeItem.h"
#include "dialogs/themes/UITipBackdrop.h"
#include "dialogs/themes/UITipCardFront.h"
#include "engine/WallClock.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Toggle.h"
#include "game/GameFixture.h"
#include "rules/SolvableData.h"
#include "table/CardTheme.h"
#include "theme/ResourceLoader.h"
#include "theme/ThemeNames.h"

// The calendar, the options and a picker opened by the real app controller over the real game
// screen.
namespace {

using dialogs::UITipDaily;

class PickersInGame : public GameFixture {
protected:
    // Null both when no such dialog exists and when it is of another type, so tests assert on the
    // result before using it.
    template <class T>
    T* Dialog(const std::string& name) {
        return dynamic_cast<T*>(control().GetDialog(name));
    }
    // A null node fails the test but leaves only this helper, so the test itself carries on. The
    // extra step lets the app act on the tap before anything is checked.
    void Tap(engine::Node* node) {
        ASSERT_NE(node, nullptr);
        app->Tap(platform::HeadlessApp::ScreenPoint(*node));
        app->Step();
    }
    // Every card on a foundation but the king of hearts, which lies alone on the first column.
    void LayAlmostWon() {
        // Hearts stop at the queen, so one tap on the king completes the last foundation and wins.
        Lay("f1: As 2s 3s 4s 5s 6s 7s 8s 9s Ts Js Qs Ks\n"
            "f2: Ah 2h 3h 4h 5h 6h 7h 8h 9h Th Jh Qh\n"
            "f3: Ac 2c 3c 4c 5c 6c 7c 8c 9c Tc Jc Qc Kc\n"
            "f4: Ad 2d 3d 4d 5d 6d 7d 8d 9d Td Jd Qd Kd\n"
            "c1: Kh\n");
    }
};

TEST_F(PickersInGame, ADayPlayedFromTheCalendarDealsThatDayAndItsWinGivesTheDayItsMedal) {
    // The date is set before the restart, so that the app comes up on 12 May 2024 and 10 May is a
    // past day.
    engine::SetNowForTests({2024, 5, 12, 9, 0, 0});
    Restart();
    LoadToGame();
    control().ShowTipDaily(true);
    app->RunFor(0.6);
    auto* calendar = Dialog<UITipDaily>("UITipDaily");
    ASSERT_NE(calendar, nullptr) << "made during loading and kept";
    // The cells run from Sunday and 1 May 2024 is a Wednesday, so three cells come before it and
    // day 10 is at index 3 + 10 - 1 = 12.
    Tap(calendar->dailyItemList[12]->node());  // 10 May
    Tap(calendar->mPlayButton->node());
    app->RunFor(0.6);
    Settle();

    EXPECT_FALSE(calendar->IsShow());
    EXPECT_EQ(control().gameMode, rules::GameMode::daily);
    EXPECT_EQ(Text("textModeName"), "Daily");
    // A language chosen during the daily game re-titles its mode at once, not as the classic game.
    control().ShowTipOption(true);
    control().ShowTipLanguage(true);
    app->RunFor(0.6);
    ui::VexaView* language = control().GetDialog("UITipLanguage");
    ASSERT_NE(language, nullptr);
    // Both languages are tried with the options still open, and the second tap restores English
    // for the texts checked later.
    Tap(language->node()->FindDeep("ToggleLanguage9"));
    EXPECT_EQ(Text("textModeName"), "デイリー");
    Tap(language->node()->FindDeep("ToggleLanguage0"));
    EXPECT_EQ(Text("textModeName"), "Daily");
    // Both dialogs must be gone before a card on the table is tapped.
    control().GetDialog("UITipLanguage")->Close(false);
    control().GetDialog("UITipOption")->Close(false);
    app->Step();
    // The deal is looked up by month and day, independently of the game, and compared with the
    // level the analytics recorded.
    const auto round = rules::SolvableData::Instance()->GetDailyRound(daily::DealIndex(5, 10));
    ASSERT_TRUE(round);
    EXPECT_EQ(analytics::SolitaireAnalyics::Instance()->levelCode, round->index) << "the deal of 10 May";

    // Replaces the cards but not the mode or the chosen day, so the win still counts for 10 May.
    LayAlmostWon();
    TapCard(Card("Kh"));
    Settle();
    ASSERT_TRUE(game().isWin);
    const daily::DataDayState* day = daily::DataGameDaily::Instance()->GetOneDaySave(2024, 5, 10);
    EXPECT_EQ(day->dayState, daily::DayState::isFinish);
    EXPECT_EQ(day->metalState, 3);

    app->RunFor(1);
    // Either window may be open after a win; whichever is there is closed so that the calendar
    // comes up on its own.
    if (ui::VexaView* win = control().GetDialog("UITipWin")) {
        win->Close(false);
    }
    if (ui::VexaView* rate = control().GetDialog("UITipRate")) {
        rate->Close(false);
    }
    app->Step();
    control().ShowTipDaily(true);
    // The celebration may need a few frames to start, so up to three are allowed. The calendar
    // pointer is still good because the dialog is kept when closed.
    for (int frame = 0; frame < 3 && !calendar->mMask->activeSelf(); ++frame) {
        app->Step();
    }
    EXPECT_TRUE(calendar->mMask->activeSelf()) << "the celebration of the won day";
    EXPECT_TRUE(calendar->dailyItemList[12]->mSelected->activeSelf());
    // Long enough for the celebration to finish; only then are the mask's absence and the medal
    // checked.
    app->RunFor(2.6);
    EXPECT_FALSE(calendar->mMask->activeSelf());
    EXPECT_TRUE(calendar->dailyItemList[12]->medal->activeSelf());
    EXPECT_EQ(calendar->textPlayButton->text(), "Replay");
}

TEST_F(PickersInGame, TheHandSwitchMovesTheStockAtOnceAndTheDrawSwitchWarnsDuringAGame) {
    LoadToGame();
    DealKnown();
    const engine::Vec2 before = rule().deckSlot->GetPosition();
    control().ShowTipOption(true);
    app->RunFor(0.6);
    auto* options = Dialog<dialogs::UITipOption>("UITipOption");
    ASSERT_NE(options, nullptr);
    Tap(options->ToggleHandTpye->node());
    Settle();
    EXPECT_TRUE(settings::DataSetting::Instance()->GetGameHandType());
    // Compared while the options are still open, so the move cannot come from closing them.
    EXPECT_NE(rule().deckSlot->GetPosition(), before) << "the left-hand layout at once";

    const bool drawOne = settings::DataSetting::Instance()->GetGameCardNum();
    // Hidden first, so that finding it active afterwards can only be due to the tap.
    options->mCardNumText->SetActive(false);
    Tap(options->ToggleCardNum->node());
    EXPECT_NE(settings::DataSetting::Instance()->GetGameCardNum(), drawOne);
    EXPECT_TRUE(options->mCardNumText->activeSelf()) << "the game in play keeps its draw";
    // The game still follows the old setting: if that was one card, drawOne is true and
    // isDraw3Card stays false.
    EXPECT_EQ(game().isDraw3Card, !drawOne);
}

TEST_F(PickersInGame, TheWinnableSwitchShowsTheStatusOfTheTableInPlayAndHidesIt) {
    LoadToGame();
    DealKnown();
    control().ShowTipOption(true);
    app->RunFor(0.6);
    auto* options = Dialog<dialogs::UITipOption>("UITipOption");
    ASSERT_NE(options, nullptr);
    Tap(options->ToggleWinnable->node());
    // Waits for the search itself, then runs frames so that the game can take up its answer. The
    // count bounds the wait at 200 rounds of 0.1 seconds in case no answer comes.
    for (int i = 0; i < 200 && game().IsWinnablePending(); ++i) {
        if (game::WinnableSearch* search = game().GetWinnableSearch()) {
            search->WaitUntilIdle();
        }
        app->RunFor(0.1);
    }
    // Looks at the parents too, so the status must really be on display and not merely switched
    // on.
    EXPECT_TRUE(game().mWinnable->activeInHierarchy())
        << "the known deal is decided while the options are open";
    EXPECT_EQ(Text("textWinnable"), "winnable");
    Tap(options->ToggleWinnable->node());
    EXPECT_FALSE(game().mWinnable->activeInHierarchy());
}

TEST_F(PickersInGame, ACardFaceChosenInItsPickerGoesOnTheCardsWhenItCloses) {
    LoadToGame();
    DealKnown();
    control().ShowTipOption(true);
    app->RunFor(0.6);
    control().ShowTipCardFront(true);
    app->RunFor(0.6);
    auto* picker = Dialog<dialogs::UITipCardFront>("UITipCardFront");
    ASSERT_NE(picker, nullptr);
    Tap(picker->node()->FindDeep("BtnSelectCard3"));
    // The choice reaches the cards on closing, so the card's face is looked at only after this.
    picker->Close(true);
    app->RunFor(0.6);
    EXPECT_EQ(settings::DataSetting::Instance()->GetThemeCardFront(), 3);
    ASSERT_NE(Card("Kh").cardFront, nullptr);
    EXPECT_EQ(Card("Kh").cardFront->name(), table::FrontLayoutName(3)) << "the faces of style 3";
}

TEST_F(PickersInGame, ABackgroundChoiceShowsAtOnceAndReadsItsFileOnce) {
    // Seven wins unlock the second background; without them the tap below would land on a locked
    // one.
    for (int i = 0; i < 7; ++i) {
        data::DataStatistics::Instance()->WinBattle(false, 100, 100, 100);
    }
    LoadToGame();
    app->RunFor(0.5);
    control().ShowTipOption(true);
    app->RunFor(0.6);
    control().ShowTipBackdrop(true);
    app->RunFor(0.6);
    auto* picker = Dialog<dialogs::UITipBackdrop>("UITipBackdrop");
    ASSERT_NE(picker, nullptr);
    // Counted once the picker is open, so that files read in opening it are left out.
    const int reads = theme::ResourceLoader::Instance()->fileReads();

    // The list counts from zero and the layouts from one, so entry 1 is background 2.
    Tap(picker->bgList[1]->node());
    app->RunFor(0.5);
    ASSERT_TRUE(control().bg);
    EXPECT_EQ(control().bg->name(), theme::BackdropLayout(2) + "(Clone)") << "shown while the picker is open";
    EXPECT_EQ(theme::ResourceLoader::Instance()->fileReads(), reads + 1);

    // Going to the first background and back makes the second be shown anew, and the unchanged
    // count proves it came from memory.
    Tap(picker->bgList[0]->node());
    app->RunFor(0.5);
    Tap(picker->bgList[1]->node());
    app->RunFor(0.5);
    EXPECT_EQ(control().bg->name(), theme::BackdropLayout(2) + "(Clone)");
    EXPECT_EQ(theme::ResourceLoader::Instance()->fileReads(), reads + 1) << "each file is read once";
}

}  // namespace
