/*
 * Drives the daily challenge calendar, its reminder and its paged guide through a headless app
 * with a fixed clock. DailyTest sets the date, shows one kept calendar, taps cells and reads the
 * result from the nodes; finished days are entered straight into DataGameDaily instead of being
 * played. Cells run in weeks from Sunday, so a day's cell depends on the weekday of the first of
 * its month. Calls to the game outside the dialogs are recorded in host.calls, where their order
 * can be checked. PagingTest drags the guide's pages and checks where they settle.
 */
#include <gtest/gtest.h>

#include <string>

#include "PickerTestApp.h"
#include "daily/DataGameDaily.h"
#include "data/DataStatistics.h"
#include "dialogs/daily/UIDailyItem.h"
#include "dialogs/daily/UIScrollRectController.h"
#include "dialogs/daily/UITipDaily.h"
#include "dialogs/daily/UITipDailyGift.h"
#include "dialogs/daily/UITipDailyGuide.h"
#include "engine/WallClock.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/LayoutGroup.h"
#include "engine/widgets/ScrollRect.h"
#include "engine/widgets/Text.h"
#include "settings/DataSetting.h"

namespace {

using daily::DataGameDaily;
using daily::DayState;
using dialogs::UIDailyItem;
using dialogs::UITipDaily;

// The clock has to be set before the calendar is shown, because today's date decides which months
// exist and which day is selected.
class DailyTest : public PickerTest {
protected:
    // The game starts on `day` of May 2024 with its first daily record.
    void StartOn(int year, int month, int day) {
        // Set before the holder is reached, since its first record is built from the current date.
        engine::SetNowForTests({year, month, day, 9, 0, 0});
        DataGameDaily::Instance();
    }
    // The kept calendar, made hidden as the loading screen makes it, then shown.
    UITipDaily* ShowCalendar() {
        // Created on the first call only. Later calls reopen the same object, so the selection and
        // the month survive a close as they do in the game.
        if (!calendar) {
            calendar = ui::CreateView<UITipDaily>(floatLayer, "UITipDaily");
            calendar->node()->SetActive(false);
        }
        calendar->Show(true);
        // The cells are refreshed some frames after Show, so reading them at once would give the
        // previous state.
        app.RunFor(0.5);
        return calendar;
    }
    void CloseCalendar() {
        calendar->Close(false);
        app.Step();
    }
    // Marks the day finished in the record only. A calendar that is already open has to be shown
    // again or change its month before a test reads the new state.
    void Finish(int year, int month, int day) {
        DataGameDaily::Instance()->FinishOneDailyChallenge(year, month, day, DayState::isFinish, 3, 1000);
    }
    // Takes a cell index, not a day; at() throws for an index outside the grid.
    UIDailyItem* Cell(int i) { return calendar->dailyItemList.at(i); }
    // The picture under a day's number: the layout's open or finished day.
    std::string DayPicture(int i) { return Cell(i)->mOpen->GetComponent<engine::Image>()->sprite(); }
    // Gives -1 when no cell is selected. It walks the whole grid instead of stopping at the first
    // hit, so a second selected cell fails the test.
    int SelectedCell() {
        int selected = -1;
        for (int i = 0; i < UITipDaily::kCellCount; ++i) {
            if (Cell(i)->mSelected->activeSelf()) {
                EXPECT_EQ(selected, -1) << "one cell selected";
                selected = i;
            }
        }
        return selected;
    }
    std::string PlayCaption() { return calendar->textPlayButton->text(); }
    // Returns the index of the one medal picture that is active, from 0 to 3, or -1 for none; two
    // active at once fail the test.
    static int Level(UITipDaily* c) {
        int shown = -1;
        for (int k = 0; k < 4; ++k) {
            if (c->mMedals[k]->activeSelf()) {
                EXPECT_EQ(shown, -1);
                shown = k;
            }
        }
        return shown;
    }

    // Null until the first ShowCalendar; the helpers that read cells or close the calendar need
    // that call first.
    UITipDaily* calendar = nullptr;
};

TEST_F(DailyTest, TheFirstOpeningOnTwelveMayShowsTheNewestMonthWithTodaySelected) {
    StartOn(2024, 5, 12);
    ShowCalendar();
    EXPECT_EQ(calendar->textMonth->text(), "May");
    // 1 May 2024 is a Wednesday, so cells 0 to 2 stay empty and day d sits in cell d + 2: the 12th
    // is in cell 14.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(Cell(i)->mDay->activeSelf()) << i;
    }
    EXPECT_TRUE(Cell(3)->mDay->activeSelf());
    EXPECT_EQ(SelectedCell(), 14);
    EXPECT_EQ(Cell(14)->mText->text(), "12");
    EXPECT_EQ(PlayCaption(), "Play");
    // May is the newest month, so there is nothing to go forward to, while older months are on
    // record.
    EXPECT_FALSE(calendar->mButtonNext->activeSelf());
    EXPECT_TRUE(calendar->mButtonPreview->activeSelf());
    // Opening the calendar already stores the selected date, before any tap.
    const auto& save = DataGameDaily::Instance()->GetDataGameDailySave();
    EXPECT_EQ((std::vector<int>{save.selectYear, save.selectMonth, save.selectDay}),
              (std::vector<int>{2024, 5, 12}));
    EXPECT_TRUE(log.Contains("play month 5 day 12"));
}

// The kept calendar is hidden while the options change the language; it must not show the
// layout's first month and caption when it opens again.
TEST_F(DailyTest, AHiddenCalendarTranslatesItsMonthAndCaptionWhenTheLanguageChanges) {
    StartOn(2024, 5, 12);
    // With today finished the caption is "Replay". The translation must therefore follow the
    // selected day's state and not fall back to the caption for an open day.
    Finish(2024, 5, 12);
    ShowCalendar();
    ASSERT_EQ(PlayCaption(), "Replay");
    CloseCalendar();
    settings::DataSetting::Instance()->SetLanguage(settings::Language::Russian);
    // Read without showing the calendar again, so the texts must have changed while it was hidden.
    EXPECT_EQ(calendar->textMonth->text(), "Май");
    EXPECT_EQ(PlayCaption(), "Переиграть");
}

// 1 March 2024 is a Friday, cell 5, so 31 days fill cells 5 to 35. That is one cell more than five
// rows of seven hold, and the sixth row is made to fit by cutting the cell height from 60 to 50.
// April starts in cell 1 and ends in cell 30, so five rows of the full height are enough.
TEST_F(DailyTest, AThirtyOneDayMonthFromAFridayTakesSixShorterRows) {
    StartOn(2024, 4, 10);  // the record holds February, March and April 2024
    ShowCalendar();
    EXPECT_EQ(calendar->parentOfDay->cellSize, engine::Vec2(70, 60)) << "April starts on a Monday";
    calendar->BtnPreview();
    app.Step();
    EXPECT_EQ(calendar->textMonth->text(), "March");
    EXPECT_EQ(calendar->parentOfDay->cellSize, engine::Vec2(70, 50));
    for (int i = 0; i < UITipDaily::kCellCount; ++i) {
        EXPECT_EQ(Cell(i)->mDay->activeSelf(), i >= 5 && i <= 35) << i;
    }
    EXPECT_EQ(Cell(5)->mText->text(), "1");
    EXPECT_EQ(Cell(35)->mText->text(), "31");
}

TEST_F(DailyTest, MedalLevelsAndTheBarFollowTheFinishedDays) {
    // The level rises at 10 and at 20 finished days, and the last step needs the full month: 30 of
    // 31 days is still level 2.
    struct Case {
        int finished;
        int level;
    };
    StartOn(2024, 5, 31);
    int done = 0;
    for (const Case c : {Case{9, 0}, Case{10, 1}, Case{19, 1}, Case{20, 2}, Case{30, 2}, Case{31, 3}}) {
        // The count carries over from case to case and only the difference is finished, 9 to 10
        // adding a single day. The cases must therefore stay in ascending order.
        while (done < c.finished) {
            Finish(2024, 5, ++done);
        }
        ShowCalendar();
        EXPECT_EQ(Level(calendar), c.level) << c.finished;
        // The bar is 465 wide when full and grows evenly, so 10 of 31 days give 150.
        EXPECT_FLOAT_EQ(calendar->tranformBar->sizeDelta().x, 465.0f * c.finished / 31) << c.finished;
        EXPECT_EQ(calendar->textOneMonthCount->text(), std::to_string(c.finished));
        EXPECT_EQ(calendar->textOneMonthDay->text(), "31");
        CloseCalendar();
    }
    // Shows that the top level depends on the month's length: 30 days earn it in a month of 30 but
    // not in one of 31.
    EXPECT_EQ(UITipDaily::MedalLevel(29, 30), 2);
    EXPECT_EQ(UITipDaily::MedalLevel(30, 30), 3);
}

// The record holds three months, March at index 0 to May at index 2. A step beyond either end
// leaves the index and the title alone, and the button leading there is hidden. The methods are
// called directly because a hidden button could not be tapped.
TEST_F(DailyTest, TheMonthButtonsStopAtBothEnds) {
    StartOn(2024, 5, 12);
    ShowCalendar();
    calendar->BtnPreview();
    EXPECT_TRUE(calendar->mButtonNext->activeSelf());
    EXPECT_TRUE(calendar->mButtonPreview->activeSelf());
    calendar->BtnPreview();
    app.Step();
    EXPECT_EQ(calendar->currentMonthIndex, 0);
    EXPECT_FALSE(calendar->mButtonPreview->activeSelf());
    EXPECT_EQ(calendar->textMonth->text(), "March");
    calendar->BtnPreview();
    app.Step();
    EXPECT_EQ(calendar->currentMonthIndex, 0) << "nothing older";
    EXPECT_EQ(calendar->textMonth->text(), "March");

    // Two steps from index 0 reach the newest month; the third call below must change nothing.
    calendar->BtnNext();
    calendar->BtnNext();
    app.Step();
    EXPECT_EQ(calendar->currentMonthIndex, 2);
    EXPECT_FALSE(calendar->mButtonNext->activeSelf());
    calendar->BtnNext();
    EXPECT_EQ(calendar->currentMonthIndex, 2);
}

// With no open day left, the month falls back to its last day and offers it as a replay. A day's
// cell is the day plus the weekday of the first, counted from Sunday as 0, minus 1; April 2024 has
// weekday 1, which puts day 30 in cell 30.
TEST_F(DailyTest, APastMonthWithEveryDayFinishedSelectsItsLastDayForAReplay) {
    StartOn(2024, 5, 12);
    for (int day = 1; day <= 30; ++day) {
        Finish(2024, 4, day);
    }
    ShowCalendar();
    calendar->BtnPreview();
    app.Step();
    EXPECT_EQ(calendar->textMonth->text(), "April");
    EXPECT_EQ(SelectedCell(), 30 + 1 - 1) << "April 2024 starts on a Monday: day 30 is cell 30";
    EXPECT_EQ(PlayCaption(), "Replay");
    EXPECT_TRUE(calendar->mSolved->activeSelf());
    EXPECT_FALSE(calendar->mUnSolved->activeSelf());
    EXPECT_TRUE(calendar->mPlayButton->interactable());
    EXPECT_EQ(Level(calendar), 3);
}

// In May 2024 a cell is its day plus 2. The tap on the locked 22nd must leave the selection on
// today, cell 14, while the open 10th and the finished 3rd take it over.
TEST_F(DailyTest, OnlyOpenAndFinishedDaysTakeATap) {
    StartOn(2024, 5, 12);
    Finish(2024, 5, 3);
    ShowCalendar();
    TapOn(Cell(24)->node());  // 22 May, locked
    EXPECT_EQ(SelectedCell(), 14);
    TapOn(Cell(12)->node());  // 10 May, open
    EXPECT_EQ(SelectedCell(), 12);
    EXPECT_EQ(DayPicture(14), "UI/day_today") << "today stays marked while another day is selected";
    EXPECT_EQ(PlayCaption(), "Play");
    EXPECT_TRUE(calendar->mUnSolved->activeSelf());
    TapOn(Cell(5)->node());  // 3 May, finished
    EXPECT_EQ(SelectedCell(), 5);
    EXPECT_EQ(PlayCaption(), "Replay");
    EXPECT_TRUE(Cell(5)->medal->activeSelf());
    EXPECT_EQ(DayPicture(5), "UI/day_finished");
    // The 10th lost the selection to the 3rd and shows the plain picture of an open day again.
    EXPECT_EQ(DayPicture(12), "UI/day_open");
}

TEST_F(DailyTest, PlayingADayDealsThatDayAfterTheInterstitialAndKeepsTheCalendar) {
    StartOn(2024, 5, 12);
    host.playing = true;
    // Read before the tap, because the interstitial is asked for with the number of the coming
    // game, one above this count.
    const int played = data::DataStatistics::Instance()->PlayTimes();
    ShowCalendar();
    TapOn(Cell(12)->node());
    TapOn(calendar->mPlayButton->node());
    app.RunFor(0.5);
    // The exact list also fixes the order: the interstitial comes before the start of the game.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"ShowSmartInterstitial " + std::to_string(played + 1),
                                                    "StartDailyGame"}));
    EXPECT_EQ(DataGameDaily::Instance()->SelectedDealIndex(), daily::DealIndex(5, 10));
    EXPECT_FALSE(calendar->IsShow());
    EXPECT_FALSE(calendar->node()->IsDestroyed()) << "kept for the next opening";

    // The same calendar object opens again, so the 10th is still selected rather than today.
    ShowCalendar();
    EXPECT_EQ(SelectedCell(), 12) << "the selection stays between openings";
}

TEST_F(DailyTest, PlayingAfterAVideoStartsTheDayHoweverTheVideoEnds) {
    StartOn(2024, 5, 12);
    ShowCalendar();
    // Without a ready video the button neither calls the host nor closes the calendar.
    calendar->BtnAdPlay();
    EXPECT_TRUE(host.calls.empty()) << "no video ready: nothing happens";
    EXPECT_TRUE(calendar->IsShow());

    host.videoReady = true;
    calendar->BtnAdPlay();
    // The game has not started yet: the calendar waits for the video to end.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"ShowRewardedVideo"}));
    // Even an ending reported as false starts the day, and without a second request for a video.
    host.EndVideo(false);
    app.RunFor(0.5);
    EXPECT_FALSE(calendar->IsShow());
    EXPECT_EQ(host.calls, (std::vector<std::string>{"ShowRewardedVideo", "StartDailyGame"}));
}

TEST_F(DailyTest, ADailyWinCelebratesTheWonDayBehindTheMaskAndTheBackKeyWaits) {
    StartOn(2024, 5, 12);
    ShowCalendar();
    TapOn(Cell(12)->node());
    CloseCalendar();
    // The game screen's daily win: the day gets its medal and the calendar is told.
    Finish(2024, 5, 10);
    // Told while the calendar is closed, so the state has to be kept until the next Show, which
    // then plays the celebration.
    calendar->RaiseDailyState(true, false, false);
    calendar->RaiseDailyState(false, false, true);
    calendar->selectDay = 0;  // the won day comes from the record

    calendar->Show(true);
    // The refresh starts with the before-show hook, a frame after the show.
    for (int frame = 0; frame < 3 && !calendar->mMask->activeSelf(); ++frame) {
        // Steps only until the mask appears, so the times below count from the start of the
        // celebration and not from Show. The limit of three frames keeps a celebration that never
        // starts from hanging the test.
        app.Step();
    }
    EXPECT_EQ(SelectedCell(), 12);
    ASSERT_TRUE(calendar->mMask->activeSelf());
    EXPECT_FALSE(Cell(12)->medal->activeSelf()) << "the celebration reveals it";
    EXPECT_EQ(DayPicture(12), "UI/day_open") << "the day looks won only once its medal shows";
    // From here each change is caught between two looks, one shortly before and one shortly after.
    // The crown appears between 0.45 and 0.55 seconds, the medal between about 1.85 and 2.0, and
    // the mask goes between about 2.3 and 2.45. A change to the animation's timing has to be
    // matched in these steps.
    app.RunFor(0.45);
    EXPECT_FALSE(calendar->mCrown->activeSelf());
    app.RunFor(0.1);
    EXPECT_TRUE(calendar->mCrown->activeSelf());

    PressBack();
    EXPECT_TRUE(calendar->IsShow()) << "the back key waits for the celebration";

    app.RunFor(1.3);
    EXPECT_FALSE(Cell(12)->medal->activeSelf());
    app.RunFor(0.15);
    EXPECT_TRUE(Cell(12)->medal->activeSelf());
    EXPECT_EQ(DayPicture(12), "UI/day_finished");
    EXPECT_FALSE(calendar->mCrown->activeSelf()) << "the crown has gone";
    app.RunFor(0.3);
    EXPECT_TRUE(calendar->mMask->activeSelf());
    app.RunFor(0.15);
    EXPECT_FALSE(calendar->mMask->activeSelf());
    // The medal must end at exactly its normal size, whatever scale it passed through while
    // appearing.
    EXPECT_EQ(Cell(12)->medal->scale(), engine::Vec2(1, 1));

    // The same key that was ignored under the mask closes the calendar now that the mask is gone.
    PressBack();
    app.RunFor(0.5);
    EXPECT_FALSE(calendar->IsShow());
}

// The tap alone must not reach the host; the calendar is asked for only after the reminder has had
// time to close, so the two dialogs do not overlap.
TEST_F(DailyTest, TheReminderOpensTheCalendarOnceItHasClosed) {
    auto* gift = Open<dialogs::UITipDailyGift>("UITipDailyGift");
    TapOn(Find(gift, "mBtnPlay"));
    EXPECT_TRUE(host.calls.empty());
    app.RunFor(0.5);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"ShowDialog UITipDaily anim"}));
}

// Opens the guide in the constructor, so each test begins on the first page with the pointers
// below already set.
class PagingTest : public PickerTest {
protected:
    PagingTest() {
        guide = Open<dialogs::UITipDailyGuide>("UITipDailyGuide");
        pages = Find(guide, "Pages")->GetComponent<dialogs::UIScrollRectController>();
        // The scroll view and the page controller sit on the same node: one moves the content, the
        // other decides where it comes to rest.
        scroll = pages->node()->GetComponent<engine::ScrollRect>();
    }
    // A horizontal drag whose content ends `share` of a page step to the left of where it began,
    // so the position moves right by that share.
    void DragByShare(float share) {
        const engine::Vec2 start = platform::HeadlessApp::ScreenPoint(*pages->node());
        // Turns one step of the normalized position into a distance. With three pages the step is
        // 0.5 and the scrollable width is two pages, so it comes to one page width and a share of
        // 0.02 is 2 percent of a page.
        const float step = (pages->pagePositions[1] - pages->pagePositions[0]) *
                           (dialogs::UIScrollRectController::kPageWidth * (pages->PageCount() - 1));
        app.PointerDown(start);
        app.Step();
        // A press that moves too little does not count as a drag. This first move gets past that,
        // and the next goes to the final offset, measured from the start point, so shares much
        // smaller than the threshold can be tested.
        app.PointerMove(start + engine::Vec2(-30, 0));  // past the drag threshold
        app.Step();
        app.PointerMove(start + engine::Vec2(-share * step, 0));
        app.Step();
        app.PointerUp(start + engine::Vec2(-share * step, 0));
        app.Step();
        // Leaves the snap time to finish before the position is compared.
        app.StepFrames(8);
    }

    ui::VexaView* guide = nullptr;
    dialogs::UIScrollRectController* pages = nullptr;
    engine::ScrollRect* scroll = nullptr;
};

TEST_F(PagingTest, APageDragSnapsBackUnderOnePercentAndTurnsThePageAbove) {
    ASSERT_EQ(pages->PageCount(), 3);
    // Page i of n rests at i / (n - 1), giving 0, 0.5 and 1 for three pages.
    EXPECT_EQ(pages->pagePositions, (std::vector<float>{0, 0.5f, 1}));
    EXPECT_EQ(pages->currentPagePositionsIndex, 0);
    EXPECT_TRUE(Find(guide, "Title1")->activeSelf());
    EXPECT_FALSE(Find(guide, "Title2")->activeSelf());

    // Half a percent of a page is too little and the content returns to page 0; 2 percent, below,
    // is enough to turn to page 1. The title and the dot change along with the page.
    DragByShare(0.005f);
    EXPECT_EQ(pages->currentPagePositionsIndex, 0);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0, 1e-3);

    DragByShare(0.02f);
    EXPECT_EQ(pages->currentPagePositionsIndex, 1);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.5, 1e-3);
    EXPECT_FALSE(Find(guide, "Title1")->activeSelf());
    EXPECT_TRUE(Find(guide, "Title2")->activeSelf());
    // The first child of a dot is its mark for the current page, so it must be on for page 2 and
    // off for page 1.
    EXPECT_TRUE(Find(guide, "Dot2")->children().front()->activeSelf());
    EXPECT_FALSE(Find(guide, "Dot1")->children().front()->activeSelf());

    DragByShare(-0.3f);
    EXPECT_EQ(pages->currentPagePositionsIndex, 0) << "a drag the other way goes back one page";
}

// The gesture drifts 5 sideways over 120 of vertical travel; neither the page nor the scroll
// position may follow it.
TEST_F(PagingTest, AVerticalGestureMovesNoPage) {
    const engine::Vec2 start = platform::HeadlessApp::ScreenPoint(*pages->node());
    app.Drag(start, start + engine::Vec2(5, -120));
    app.StepFrames(8);
    EXPECT_EQ(pages->currentPagePositionsIndex, 0);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0, 1e-3);
}

}  // namespace
