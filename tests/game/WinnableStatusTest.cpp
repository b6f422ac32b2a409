#include <gtest/gtest.h>

#include <atomic>

#include "game/GameFixture.h"
#include "settings/DataSetting.h"

namespace {

using game::SearchBudget;
using game::TableSnapshot;
using game::Winnable;

// The winnable status of the game screen on the real main scene, with a check of the test's
// own: a table is won exactly while its waste is empty, so drawing loses and undoing wins again.
class WinnableStatus : public GameFixture {
protected:
    WinnableStatus() {
        LoadToGame();
        game().winnableCheck = [this](const TableSnapshot& table, const SearchBudget&,
                                      const std::atomic<bool>&) {
            ++searches;
            return table.waste.empty() ? Winnable::Yes : Winnable::No;
        };
        DealKnown();
    }

    void SwitchOn(bool on) {
        settings::DataSetting::Instance()->SetShowWinnable(on);
        game().RefreshWinnable();
    }
    // Runs until the table rests and the search it started has been looked at.
    void AwaitVerdict() {
        Settle();
        if (game::WinnableSearch* search = game().GetWinnableSearch()) {
            search->WaitUntilIdle();
        }
        app->RunFor(0.25);
    }
    // The status as the player reads it: its text, or nothing while it is hidden.
    std::string Status() {
        return game().mWinnable->activeInHierarchy() ? Text("textWinnable") : "";
    }

    int searches = 0;
};

TEST_F(WinnableStatus, OffByDefaultTheScreenShowsNothingAndSearchesNothing) {
    AwaitVerdict();
    TapCard(*rule().deckSlot->Peek());
    AwaitVerdict();
    EXPECT_EQ(Status(), "");
    EXPECT_EQ(searches, 0);
    EXPECT_EQ(game().GetWinnableSearch(), nullptr) << "no worker thread without the switch";
}

TEST_F(WinnableStatus, ItFollowsEachMoveAndUndoAndGoesBlankWhileTheTableChanges) {
    SwitchOn(true);
    AwaitVerdict();
    EXPECT_EQ(Status(), "winnable");
    const int score = game().scoreNum;

    TapCard(*rule().deckSlot->Peek());
    EXPECT_EQ(Status(), "") << "the last verdict goes as soon as the move is made";
    AwaitVerdict();
    EXPECT_EQ(Status(), "not winnable any more");

    TapElement("mBtnUndo");
    AwaitVerdict();
    EXPECT_EQ(Status(), "winnable");
    EXPECT_EQ(game().scoreNum, score);

    SwitchOn(false);
    AwaitVerdict();
    EXPECT_EQ(Status(), "");
    TapCard(*rule().deckSlot->Peek());
    AwaitVerdict();
    EXPECT_EQ(Status(), "");
    EXPECT_EQ(searches, 3) << "switched off, the screen stops searching";
}

TEST_F(WinnableStatus, TheTextFollowsTheLanguageAndThePlateHugsIt) {
    SwitchOn(true);
    AwaitVerdict();
    const float english = game().mWinnable->sizeDelta().x;
    settings::DataSetting::Instance()->SetLanguage(settings::Language::Russian);
    game().RefreshModeText();
    EXPECT_EQ(Text("textWinnable"), "можно выиграть");
    EXPECT_GT(game().mWinnable->sizeDelta().x, english);
}

TEST_F(WinnableStatus, ARestoredTableIsSearchedAtOnce) {
    SwitchOn(true);
    TapCard(*rule().deckSlot->Peek());
    AwaitVerdict();
    Restart();
    LoadToGame();
    game().winnableCheck = [](const TableSnapshot& table, const SearchBudget&, const std::atomic<bool>&) {
        return table.waste.empty() ? Winnable::Yes : Winnable::No;
    };
    AwaitVerdict();
    EXPECT_EQ(Status(), "not winnable any more");
}

}  // namespace
