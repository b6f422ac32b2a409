/*
 * Plays a nearly won game to its last card and checks what the win dialog then does: the timed
 * showing sequence, the step to the progress panel, and what its buttons lead to. StartNearWin
 * sets the saved counts and WinWithLastCard makes the win. WatchUntil then steps the app until the
 * button that ends the sequence appears, and only then do tests tap on to the progress panel.
 * Times are read from the engine's clock, so waits are counted in frames and the order of taps and
 * waits matters. The last fixture starts no game and builds the dialog straight from its template.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "DialogFlow.h"
#include "app/Components.h"
#include "data/DataGameUser.h"
#include "data/DataStatistics.h"
#include "dialogs/UITipWin.h"
#include "engine/template/Template.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "game/GameNumbers.h"
#include "platform/headless/HeadlessPlatform.h"
#include "support/TestEnv.h"

namespace {

using dialogs::UITipWin;

class WinFlowTest : public DialogFlow {
protected:
    // Looks the dialog up afresh on each call and gives null once it is closed or if the name
    // belongs to another type, so no pointer outlives the dialog.
    UITipWin* Win() { return dynamic_cast<UITipWin*>(Dialog("UITipWin")); }
    double Now() { return app->engine().time().unscaledTime; }

    // Steps frame by frame until `done`, noting when each named element of the win dialog
    // first shows, in seconds from the first of them.
    std::map<std::string, double> WatchUntil(const std::vector<std::string>& names, const std::string& done,
                                             double limit = 6) {
        // Holds plain clock readings, so only the differences between two entries mean anything.
        std::map<std::string, double> firstShown;
        const double start = Now();
        // Gives up after `limit` seconds of engine time. The result then has no entry for `done`,
        // so a caller should check before using at().
        while (Now() - start < limit && !firstShown.count(done)) {
            app->Step();
            for (const std::string& name : names) {
                // Only listed names are looked at, so `done` has to be in `names` too or the loop
                // runs to its limit. An element that hides again keeps its first time.
                if (!firstShown.count(name) && Active(Win(), name)) {
                    firstShown[name] = Now();
                }
            }
        }
        return firstShown;
    }

    // Wins at W = `w`, waits for the end of the showing sequence and opens the progress panel.
    UITipWin* WinAndShowProgress(int w, nlohmann::json stats = nlohmann::json::object()) {
        StartNearWin(w - 1, w - 1, std::move(stats));
        if (!WinWithLastCard()) {
            return nullptr;
        }
        // The button appears at the end of the sequence, so a tap before this wait would find
        // nothing to press.
        WatchUntil({"mBtnNext"}, "mBtnNext");
        TapIn(Win(), "mBtnNext");
        return Win();
    }

    float PointerX() { return Win()->mPointer->position().x; }
    // '#' filled, '/' half-filled, '.' empty.
    std::string Circles() {
        std::string row;
        // A filled circle takes precedence over its half-filled overlay, so a circle with both
        // active reads as '#'.
        for (size_t i = 0; i < Win()->mBarCircles.size(); ++i) {
            row += Win()->mBarCircles[i]->activeSelf()        ? '#'
                   : Win()->mBarCircleFlashs[i]->activeSelf() ? '/'
                                                              : '.';
        }
        return row;
    }
};

// The seventh win of the player's first ever winning game: every best is new, so every badge
// shows and both best scores flip; the progress panel then unlocks background 2.
TEST_F(WinFlowTest, TheSeventhWinWalksTheWholeFlowOnTheClock) {
    // Six wins are on record, so this one is the seventh and completes the first span of seven.
    StartNearWin(6, 8);
    UntilAdsReady();
    ASSERT_NE(WinWithLastCard(), nullptr);
    UITipWin* win = Win();
    const data::DataStatistics& stats = *data::DataStatistics::Instance();
    ASSERT_EQ(stats.WinTimes(), 7);

    app->Step();  // BeforeShow runs one frame after the show
    EXPECT_EQ(TextIn(win, "textScore"), std::to_string(game().scoreNum));
    EXPECT_EQ(TextIn(win, "textTime"), game::ClockText(game().timeNum));
    EXPECT_EQ(TextIn(win, "textMove"), std::to_string(game().moveNum));
    EXPECT_EQ(TextIn(win, "textDailyRecord"), "0") << "the old best first, the new one by the flip";
    EXPECT_EQ(TextIn(win, "textRecord"), "0");
    EXPECT_FALSE(Active(win, "mBtnNext"));

    // One watch covers all five elements, because a second call would miss those that had already
    // appeared.
    const auto shown = WatchUntil(
        {"mAniWin", "mAniRecordMove", "mAniRecordTime", "mAniRecordScore", "mBtnNext"}, "mBtnNext");
    // Guards the at() calls below, which throw for a name that never appeared.
    ASSERT_EQ(shown.size(), 5u);
    // An element is noticed only at the end of a frame, so each of the two times compared can be
    // late by up to a frame; hence the tolerance of two.
    const double frame = 1.0 / 60;
    EXPECT_NEAR(shown.at("mAniRecordMove") - shown.at("mAniWin"), 0.8, 2 * frame);
    EXPECT_NEAR(shown.at("mAniRecordTime") - shown.at("mAniRecordMove"), 0.3, 2 * frame);
    EXPECT_NEAR(shown.at("mAniRecordScore") - shown.at("mAniRecordTime"), 0.3, 2 * frame);
    // The button waits for the last badge and the flips after it: 0.3 + 0.35 + 0.35 + 0.25 = 1.25
    // seconds.
    EXPECT_NEAR(shown.at("mBtnNext") - shown.at("mAniRecordScore"), 0.3 + 0.35 + 0.35 + 0.25, 2 * frame);
    const std::string score = std::to_string(game().scoreNum);
    EXPECT_EQ(TextIn(win, "textDailyRecord"), score);
    EXPECT_EQ(TextIn(win, "textRecord"), score);
    EXPECT_EQ(win->textRecord->color(), (engine::Color{0.89f, 0.24f, 0, 1}));
    // The flip changes the height of the text, so it has to end at full scale.
    EXPECT_FLOAT_EQ(win->textRecord->node()->scale().y, 1);

    TapIn(win, "mBtnNext");
    EXPECT_TRUE(Active(win, "mThemeBox"));
    EXPECT_EQ(win->oneThemeTime, 7);
    EXPECT_EQ(win->currentbgIndex, 1);
    // Win 7 moves the pointer from point 6 of the span, x = 75, to point 7, x = 155, where the
    // next picture is.
    EXPECT_FLOAT_EQ(PointerX(), 75) << "the pointer starts at the previous win";
    EXPECT_EQ(Circles(), "######");
    EXPECT_EQ(TextIn(win, "textCompleteTime"), "7");
    EXPECT_EQ(TextIn(win, "textLeftTime"), "New background unlocked!");
    EXPECT_EQ(win->imgNextBg->sprite(), "UI/theme2_medium");
    // After these 1.3 seconds the pointer has arrived, but the unlocking has not begun: no report
    // and no play button yet.
    app->RunFor(0.5 + 0.3 + 0.5);
    EXPECT_FLOAT_EQ(PointerX(), 155);
    EXPECT_FALSE(Reported("UnlockNewSkin"));
    EXPECT_FALSE(Active(win, "mBtnPlay"));
    // By 2.9 seconds after the tap the unlock has been reported, the lock has faded out and the
    // play button is there.
    app->RunFor(0.9 + 0.7);
    EXPECT_TRUE(Reported("UnlockNewSkin", "2"));
    ASSERT_TRUE(Shown("UITipNewSkin")) << "the new background is offered";
    EXPECT_FLOAT_EQ(win->imgLock->color().a, 0);
    EXPECT_TRUE(Active(win, "mBtnPlay"));
    TapIn(Dialog("UITipNewSkin"), "mBtnClose");
    app->RunFor(1);
    ASSERT_EQ(Dialog("UITipNewSkin"), nullptr);

    // Play: the interstitial of the ninth game ended, then the next classic game.
    TapIn(win, "mBtnPlay");
    app->RunFor(1);
    SettleNetwork();
    EXPECT_EQ(Dialog("UITipWin"), nullptr);
    EXPECT_NE(AdOverlay(), nullptr) << "an interstitial is on screen";
    EXPECT_TRUE(game().isPlayingGame);
    EXPECT_FALSE(game().isWin);
    EXPECT_EQ(control().gameMode, rules::GameMode::normal);
}

TEST_F(WinFlowTest, ANewDailyBestThatIsNoAllTimeBestFlipsOnlyItsOwnText) {
    // The score of this win falls between the two stored bests, above 5 and below 999999, so only
    // the daily one is beaten.
    StartNearWin(20, 20, {{"AllRecordScore", 999999}, {"DailyRecordScore", 5}});
    ASSERT_NE(WinWithLastCard(), nullptr);
    app->Step();
    // Taken before the flips are due, so that the comparison at the end shows the all-time text
    // was never recoloured.
    const engine::Color before = Win()->textRecord->color();
    WatchUntil({"mBtnNext"}, "mBtnNext");
    EXPECT_EQ(TextIn(Win(), "textDailyRecord"), std::to_string(game().scoreNum));
    EXPECT_EQ(Win()->textDailyRecord->color(), (engine::Color{0.89f, 0.24f, 0, 1}));
    EXPECT_EQ(TextIn(Win(), "textRecord"), "999999");
    EXPECT_EQ(Win()->textRecord->color(), before);
}

// One win number with the pointer's x before and after its move, the circles once the move is
// over, and the message, which is there from the start.
struct ProgressCase {
    int w;
    float pointerFrom;
    float pointerTo;
    const char* circlesAfter;
    const char* leftText;
};

class ProgressPanelTest : public WinFlowTest, public testing::WithParamInterface<ProgressCase> {};

TEST_P(ProgressPanelTest, PointerCirclesAndMessage) {
    const ProgressCase& c = GetParam();
    ASSERT_NE(WinAndShowProgress(c.w), nullptr);
    EXPECT_FLOAT_EQ(PointerX(), c.pointerFrom);
    EXPECT_EQ(TextIn(Win(), "textLeftTime"), c.leftText);
    EXPECT_EQ(TextIn(Win(), "textCompleteTime"), std::to_string(c.w));
    // The pointer's 1.3 seconds and a little more, so that the position is read at rest.
    app->RunFor(0.5 + 0.3 + 0.5 + 0.1);
    EXPECT_FLOAT_EQ(PointerX(), c.pointerTo);
    EXPECT_EQ(Circles(), c.circlesAfter);
    app->RunFor(0.9);
    EXPECT_TRUE(Active(Win(), "mBtnPlay"));
    EXPECT_FALSE(Reported("UnlockNewSkin")) << "no background is unlocked";
}

// Win 8 is the first of a span of seven: 7 - 1 = 6 remain and the pointer goes from point 0 to
// point 1. Win 106 is the first of a span of fourteen: 13 remain, points 0 and 1 are both at -155,
// so the pointer stays and half a circle shows. Win 107 fills that circle and moves on to -75.
INSTANTIATE_TEST_SUITE_P(
    Wins, ProgressPanelTest,
    testing::Values(
        ProgressCase{8, -155, -75, "#.....",
                     "Win<size=35><color=#E88104FF> 6 </color></size>more to unlock a new background"},
        ProgressCase{106, -155, -155, "/.....",
                     "Win<size=35><color=#E88104FF> 13 </color></size>more to unlock a new background"},
        ProgressCase{107, -155, -75, "#.....",
                     "Win<size=35><color=#E88104FF> 12 </color></size>more to unlock a new background"}),
    [](const auto& info) { return "W" + std::to_string(info.param.w); });

TEST_F(WinFlowTest, AtTheHundredAndSixthWinThePointerBobsOverTheHalfCircle) {
    ASSERT_NE(WinAndShowProgress(106), nullptr);
    app->RunFor(0.5 + 0.3);
    // Both start outside the range of the movement, so the first frame replaces them.
    float low = 1000;
    float high = -1000;
    // 80 frames are about 1.3 seconds, enough for the pointer to reach both ends of its bobbing,
    // 50 and 58.
    for (int i = 0; i < 80; ++i) {
        app->Step();
        low = std::min(low, Win()->mPointer->position().y);
        high = std::max(high, Win()->mPointer->position().y);
    }
    EXPECT_NEAR(low, 50, 1);
    EXPECT_NEAR(high, 58, 1);
}

TEST_F(WinFlowTest, TheTenthWinGivesAWandInTheProgressStep) {
    StartNearWin(9, 9);
    const int wands = Wands();
    ASSERT_NE(WinWithLastCard(), nullptr);
    WatchUntil({"mBtnNext"}, "mBtnNext");
    // Nothing is given while the win is being shown; the tap on the next button is what adds the
    // wand.
    EXPECT_EQ(Wands(), wands);
    EXPECT_FALSE(Shown("UITipGetGift"));
    TapIn(Win(), "mBtnNext");
    EXPECT_EQ(Wands(), wands + 1);
    EXPECT_TRUE(Active(Win(), "mMagicWandGiftGo"));
    EXPECT_EQ(Text("mMagicWandCountText"), std::to_string(wands + 1));
    EXPECT_TRUE(Reported("RSMagicWand:SourceLvComplete"));
}

TEST_F(WinFlowTest, PastTheLastBackgroundEveryFifthWinGivesTheWandWithTheGiftAndNextPlaysOn) {
    // Win 430 is a multiple of five and lies beyond win 427, the last of span 38, so there is a
    // wand to give but no background to work towards.
    StartNearWin(429, 429);
    const int wands = Wands();
    ASSERT_NE(WinWithLastCard(), nullptr);
    app->Step();
    EXPECT_EQ(TextIn(Win(), "textNextBtn"), "New Game");
    WatchUntil({"mBtnNext"}, "mBtnNext");
    // Here the wand is counted before the next button is tapped, unlike at the tenth win.
    EXPECT_EQ(Wands(), wands + 1);
    EXPECT_TRUE(Shown("UITipGetGift"));
    TapIn(Dialog("UITipGetGift"), "mBtnClaim");
    app->RunFor(0.5);
    EXPECT_EQ(Text("mMagicWandCountText"), std::to_string(wands + 1));

    TapIn(Win(), "mBtnNext");
    EXPECT_FALSE(Active(Win(), "mThemeBox")) << "no progress panel past the last background";
    app->RunFor(1);
    EXPECT_EQ(Dialog("UITipWin"), nullptr);
    EXPECT_TRUE(game().isPlayingGame) << "the next game started at once";
    // Counted again after the dialog is gone, since going on must not give the wand a second time.
    EXPECT_EQ(Wands(), wands + 1) << "one wand for the win";
}

TEST_F(WinFlowTest, CloseEndsTheClassicGame) {
    StartNearWin(20, 20);
    ASSERT_NE(WinWithLastCard(), nullptr);
    app->RunFor(1);
    TapIn(Win(), "mBtnClose");
    app->RunFor(1);
    EXPECT_EQ(Dialog("UITipWin"), nullptr);
    EXPECT_FALSE(game().isPlayingGame);
    EXPECT_EQ(AdOverlay(), nullptr) << "closing asks for no advert";
}

// The parameter is the name of the button that leaves the dialog.
class DailyWinTest : public WinFlowTest, public testing::WithParamInterface<const char*> {};

TEST_P(DailyWinTest, PlayAndCloseReturnToTheDailyCalendar) {
    StartNearWin(19, 19, nlohmann::json::object(), rules::GameMode::daily);
    ASSERT_NE(WinWithLastCard(), nullptr);
    app->Step();
    EXPECT_EQ(TextIn(Win(), "textDoneBtn"), "Done");
    WatchUntil({"mBtnNext"}, "mBtnNext");
    // Made a std::string because comparing two char pointers would compare addresses. The play
    // button belongs to the progress panel, so that case first goes through the next button and
    // waits for the panel's animation; the close button needs neither.
    if (std::string(GetParam()) == "mBtnPlay") {
        TapIn(Win(), "mBtnNext");
        app->RunFor(3);
    }
    TapIn(Win(), GetParam());
    app->RunFor(1);
    EXPECT_EQ(Dialog("UITipWin"), nullptr);
    EXPECT_FALSE(game().isPlayingGame);
    EXPECT_EQ(AdOverlay(), nullptr);
    EXPECT_TRUE(Shown("UITipDaily"));
}

// Made from its template before the ad start-up has run (a win can come first), the dialog
// still has its promotion icon.
class WinTemplateTest : public TestEnv {};

TEST_F(WinTemplateTest, TheGiftIconComesWithTheDialogBeforeAnyAdvertStarts) {
    platform::HeadlessApp headless{{720, 1280}};
    // The template can only be given its UITipWin once the component types are registered, so this
    // comes before Instantiate.
    app::RegisterComponents();
    engine::Node* root = engine::Instantiate("Prefabs/UITipWin", headless.engine().CreateLayer("canvas", 0));
    ASSERT_NE(root, nullptr);
    const auto* win = root->GetComponent<UITipWin>();
    ASSERT_NE(win, nullptr);
    EXPECT_NE(win->uiGiftIcon, nullptr);
}

// The button names are valid identifiers and differ, so they serve as test names unchanged.
INSTANTIATE_TEST_SUITE_P(Buttons, DailyWinTest, testing::Values("mBtnPlay", "mBtnClose"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
