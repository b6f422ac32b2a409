/*
 * Tests the pickers for backgrounds, card backs and card faces: what is locked, how wins or a
 * video unlock it, and when a choice takes effect. A tap goes through the picker into DataSetting,
 * to the host that changes the table, and on closing into the analytics events. The tests compare
 * these places to tell an immediate effect from one held back until the picker closes. Cells are
 * listed from index 0 while their ids start at 1, so bgList[1] is background 2.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "PickerTestApp.h"
#include "analytics/AnalyticsManager.h"
#include "data/DataStatistics.h"
#include "dialogs/options/UITipOption.h"
#include "dialogs/themes/UIThemeItem.h"
#include "dialogs/themes/UITipBackdrop.h"
#include "dialogs/themes/UITipCardBack.h"
#include "dialogs/themes/UITipCardFront.h"
#include "dialogs/themes/UITipNewSkin.h"
#include "engine/widgets/Text.h"
#include "remoteconfig/FirebaseReady.h"
#include "settings/DataSetting.h"

namespace {

using dialogs::UITipBackdrop;
using dialogs::UITipCardBack;
using dialogs::UITipCardFront;
using settings::DataSetting;

// Keeps the analytics events as "name=value".
class RecordingBackEnd : public analytics::AnalyticsAbstract {
public:
    // The list is borrowed, not owned, so it has to live for as long as events may still arrive.
    explicit RecordingBackEnd(std::vector<std::string>* events) : events_(events) {}
    void OnEvent(const std::string& name, const std::map<std::string, std::string>& values) override {
        // The value is expected under the event's own name; an event without such an entry throws.
        events_->push_back(name + "=" + values.at(name));
    }

private:
    std::vector<std::string>* events_;
};

class ThemesTest : public PickerTest {
protected:
    // The back end is in place and the ready flag set before the settings are first created, so
    // whatever they report at start-up is caught here and then cleared. The tests therefore begin
    // with an empty list. The flag is global and the destructor takes it back.
    ThemesTest() {
        std::vector<std::unique_ptr<analytics::AnalyticsAbstract>> backEnds;
        backEnds.push_back(std::make_unique<RecordingBackEnd>(&events));
        analytics::AnalyticsManager::Instance()->Init(std::move(backEnds));
        remoteconfig::SetFirebaseReady(true);
        DataSetting::Instance();
        events.clear();
    }
    ~ThemesTest() override { remoteconfig::SetFirebaseReady(false); }

    static void Win(int games) {
        for (int i = 0; i < games; ++i) {
            data::DataStatistics::Instance()->WinBattle(false, 100, 100, 100);
        }
    }
    // The kept background picker, made hidden at start-up, then shown.
    UITipBackdrop* ShowBackdrop() {
        // The view is created once per test and shown again on later calls, so state left from the
        // previous opening is part of what is tested. Running half a second lets the opening end
        // before cells are tapped.
        if (!backdrop) {
            backdrop = ui::CreateView<UITipBackdrop>(floatLayer, "UITipBackdrop");
            backdrop->node()->SetActive(false);
        }
        backdrop->Show(true);
        app.RunFor(0.5);
        return backdrop;
    }
    // Reads the locks as the cells show them, not the saved list, so the picker must have been
    // shown before.
    std::vector<int> LockedBackgrounds() {
        std::vector<int> locked;
        for (dialogs::UIBgItem* cell : backdrop->bgList) {
            if (cell->IsLocked()) {
                locked.push_back(cell->id);
            }
        }
        return locked;
    }
    // Both ends are included: Range(2, 39) gives 38 ids.
    static std::vector<int> Range(int from, int to) {
        std::vector<int> ids;
        for (int id = from; id <= to; ++id) {
            ids.push_back(id);
        }
        return ids;
    }
    std::string AboutText() { return backdrop->textBackDropAbout->GetComponent<engine::Text>()->text(); }

    UITipBackdrop* backdrop = nullptr;
    std::vector<std::string> events;
};

TEST_F(ThemesTest, ANewPlayerHasOnlyTheFirstBackgroundAndNeedsSevenWinsForTheSecond) {
    ShowBackdrop();
    ASSERT_EQ(backdrop->bgList.size(), 39u);
    // Of 39 backgrounds only the first is open to a new player. Tapping the second opens the panel
    // with 7 wins to go, and neither the unlocked list nor the table changes.
    EXPECT_EQ(LockedBackgrounds(), Range(2, 39));
    TapOn(backdrop->bgList[1]->node());
    app.RunFor(0.3);
    EXPECT_TRUE(backdrop->mUnlockComfirm->activeSelf());
    EXPECT_EQ(backdrop->mUnlockComfirm->scale(), engine::Vec2(1, 1));
    EXPECT_EQ(AboutText(), "Win 7 more to unlock this background, or watch a video to unlock it now.");
    EXPECT_EQ(DataSetting::Instance()->GetUnLockThemeBg(), (std::vector<int>{1}));
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(ThemesTest, OpeningThePickerCatchesUpOnBackgroundsAlreadyEarned) {
    // The wins are counted while no picker exists, so the unlocking has to happen on opening. 50
    // wins reach background 8, and the ninth comes at 56, hence the 6 more in the text.
    Win(50);
    ShowBackdrop();
    EXPECT_EQ(LockedBackgrounds(), Range(9, 39));
    EXPECT_EQ(DataSetting::Instance()->GetUnLockThemeBg(), Range(1, 8));
    TapOn(backdrop->bgList[8]->node());
    app.RunFor(0.3);
    EXPECT_EQ(AboutText(), "Win 6 more to unlock this background, or watch a video to unlock it now.");
}

TEST_F(ThemesTest, ABackgroundChoiceShowsAtOnceAndIsReportedWhenThePickerCloses) {
    Win(7);
    ShowBackdrop();
    TapOn(backdrop->bgList[1]->node());
    // The table and the setting change with the tap, while the analytics event waits until the
    // picker closes.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"SetThemeBg 2"}));
    EXPECT_EQ(DataSetting::Instance()->GetThemeBg(), 2);
    EXPECT_TRUE(backdrop->bgList[1]->mSelect->activeSelf());
    EXPECT_FALSE(backdrop->bgList[0]->mSelect->activeSelf());
    backdrop->Close(true);
    app.RunFor(0.5);
    EXPECT_EQ(events, (std::vector<std::string>{"UseBg=2"}));
    EXPECT_FALSE(backdrop->IsShow());
    EXPECT_FALSE(backdrop->node()->IsDestroyed()) << "kept for the next opening";

    // The picker is opened and closed again with no tap, so the event count must stay at 1.
    ShowBackdrop();
    backdrop->Close(true);
    app.RunFor(0.5);
    EXPECT_EQ(events.size(), 1u) << "no change, no report";
}

TEST_F(ThemesTest, AVideoUnlocksTheChosenBackgroundEvenWhenClosedEarly) {
    host.videoReady = true;
    ShowBackdrop();
    TapOn(backdrop->bgList[4]->node());
    app.RunFor(0.3);
    TapOn(Find(backdrop, "mBtnUnlock"));
    app.RunFor(0.3);
    EXPECT_FALSE(backdrop->mUnlockComfirm->activeSelf());
    EXPECT_EQ(host.calls, (std::vector<std::string>{"ShowRewardedVideo"}));
    // False ends the video early, and the background is unlocked and put to use all the same. With
    // no wins played, the list becomes 1 and 5, so unlocked ids need not follow one another.
    host.EndVideo(false);
    EXPECT_EQ(DataSetting::Instance()->GetUnLockThemeBg(), (std::vector<int>{1, 5}));
    EXPECT_FALSE(backdrop->bgList[4]->IsLocked());
    EXPECT_EQ(DataSetting::Instance()->GetThemeBg(), 5);
    EXPECT_EQ(host.calls.back(), "SetThemeBg 5");
}

TEST_F(ThemesTest, CardBackFourOpensItsPanelAndWithoutAVideoNothingUnlocks) {
    auto* picker = Open<UITipCardBack>("UITipCardBack");
    ASSERT_EQ(picker->cardBackList.size(), 20u);
    std::vector<int> locked;
    for (auto* cell : picker->cardBackList) {
        if (cell->IsLocked()) {
            locked.push_back(cell->id);
        }
    }
    // Seven of the twenty card backs start locked, which agrees with the 13 unlocked ones counted
    // at the end.
    EXPECT_EQ(locked, (std::vector<int>{4, 7, 9, 12, 15, 18, 20}));

    TapOn(picker->cardBackList[3]->node());
    app.RunFor(0.3);
    EXPECT_TRUE(picker->mUnlockComfirm->activeSelf());
    EXPECT_TRUE(log.Contains("LogEvent: admob_prompt_ad_screen"));
    // The log is emptied before each part, so that a line from an earlier tap cannot satisfy or
    // spoil the next check.
    log.lines.clear();
    TapOn(Find(picker, "mBtnCloseUnlock"));
    app.RunFor(0.3);
    EXPECT_FALSE(picker->mUnlockComfirm->activeSelf());
    EXPECT_TRUE(log.Contains("LogEvent: admob_cancel_watch"));

    TapOn(picker->cardBackList[3]->node());
    app.RunFor(0.3);
    log.lines.clear();
    TapOn(Find(picker, "mBtnUnlock"));
    // The host has no video ready here, so the unlock button leads to the unavailable notice, and
    // both the unlocked list and the chosen card back stay as they were.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"ShowDialog UITipVideoUnavailable anim"}));
    EXPECT_TRUE(log.Contains("LogEvent: admob_proceed_to_watch"));
    EXPECT_FALSE(log.Contains("LogEvent: admob_cancel_watch")) << "going on to the video is no cancellation";
    EXPECT_EQ(DataSetting::Instance()->GetUnLockThemeBack().size(), 13u);
    EXPECT_EQ(DataSetting::Instance()->GetThemeCardBack(), 1);
}

// While the unlock panel is up the picker behind it is shaded, and a tap there closes the panel
// without choosing the cell under the finger.
TEST_F(ThemesTest, TheUnlockPanelShadesThePickerAndATapBesideItOnlyClosesIt) {
    for (const bool cardBacks : {true, false}) {
        SCOPED_TRACE(cardBacks ? "card backs" : "backgrounds");
        // The two pickers have different types, so the loop keeps just their common base and the
        // nodes it needs, and runs the same steps on both.
        ui::VexaView* picker = nullptr;
        engine::Node *panel = nullptr, *locked = nullptr, *open = nullptr;
        if (cardBacks) {
            auto* p = Open<UITipCardBack>("UITipCardBack");
            picker = p;
            panel = p->mUnlockComfirm;
            locked = p->cardBackList[3]->node();
            // Card back 2 is unlocked and not the current one, so a tap that got through the shade
            // would change the setting from 1 to 2.
            open = p->cardBackList[1]->node();
        } else {
            picker = ShowBackdrop();
            panel = backdrop->mUnlockComfirm;
            locked = backdrop->bgList[1]->node();
            open = backdrop->bgList[0]->node();
        }
        engine::Node* shade = Find(picker, "mUnlockShade");
        ASSERT_NE(shade, nullptr);
        EXPECT_FALSE(shade->activeInHierarchy());
        TapOn(locked);
        app.RunFor(0.3);
        ASSERT_TRUE(panel->activeSelf());
        EXPECT_TRUE(shade->activeInHierarchy());
        TapOn(open);
        app.RunFor(0.3);
        EXPECT_FALSE(panel->activeSelf());
        EXPECT_FALSE(shade->activeSelf());
        EXPECT_EQ(DataSetting::Instance()->GetThemeCardBack(), 1) << "the tap beside the panel chose nothing";
        // Closed without animation before the next round, so that this picker does not lie under
        // the next one and take its taps.
        picker->Close(false);
        app.RunFor(0.5);
    }
}

TEST_F(ThemesTest, WithAVideoCardBackFourUnlocksAndGoesOnTheCardsWhenThePickerCloses) {
    host.videoReady = true;
    auto* picker = Open<UITipCardBack>("UITipCardBack");
    TapOn(picker->cardBackList[3]->node());
    app.RunFor(0.3);
    TapOn(Find(picker, "mBtnUnlock"));
    host.EndVideo(true);
    EXPECT_FALSE(picker->cardBackList[3]->IsLocked());
    // The setting changes as soon as the video ends, but the cards on the table wait for the
    // picker to close. Backgrounds differ in this: they reach the table at once.
    EXPECT_EQ(DataSetting::Instance()->GetThemeCardBack(), 4);
    EXPECT_EQ(host.Count("SetCardBackSkin"), 0) << "the table changes when the picker has closed";
    picker->Close(true);
    app.RunFor(0.5);
    EXPECT_EQ(host.Count("SetCardBackSkin"), 1);
    EXPECT_EQ(events, (std::vector<std::string>{"UseCardBack=4"}));
}

TEST_F(ThemesTest, CardFaceThreeReSkinsTheTableOnceAndAnUnchangedChoiceNotAtAll) {
    auto* picker = Open<UITipCardFront>("UITipCardFront");
    EXPECT_TRUE(picker->mSelect[0]->activeSelf());
    TapOn(Find(picker, "BtnSelectCard3"));
    EXPECT_TRUE(picker->mSelect[2]->activeSelf());
    EXPECT_FALSE(picker->mSelect[0]->activeSelf());
    EXPECT_EQ(DataSetting::Instance()->GetThemeCardFront(), 3);
    picker->Close(true);
    app.RunFor(0.5);
    EXPECT_EQ(host.Count("SetCardFrontSkin"), 1);
    EXPECT_EQ(events, (std::vector<std::string>{"UseCardFront=3"}));

    // The same face is chosen again in a new opening. Both the table change and the event depend
    // on a real change, so their counts stay at 1.
    picker = Open<UITipCardFront>("UITipCardFront");
    TapOn(Find(picker, "BtnSelectCard3"));
    picker->Close(true);
    app.RunFor(0.5);
    EXPECT_EQ(host.Count("SetCardFrontSkin"), 1);
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(ThemesTest, ThePickersHideTheOptionsPanelAndRefreshItsPreviewWhenTheyClose) {
    auto* options = Open<dialogs::UITipOption>("UITipOption");
    auto* picker = Open<UITipCardFront>("UITipCardFront");
    // The options panel is hidden for as long as the picker is open and comes back once it has
    // closed.
    EXPECT_FALSE(options->mainAniObejct->activeSelf());
    TapOn(Find(picker, "BtnSelectCard2"));
    picker->Close(true);
    app.RunFor(0.5);
    EXPECT_TRUE(options->mainAniObejct->activeSelf());
    // The preview follows the new choice without reopening the options: index 1 stands for face 2.
    EXPECT_TRUE(options->mCardFronts[1]->activeSelf());
    EXPECT_FALSE(options->mCardFronts[0]->activeSelf());
}

TEST_F(ThemesTest, TheNewBackgroundDialogUsesItsBackground) {
    auto* dialog = Open<dialogs::UITipNewSkin>("UITipNewSkin");
    // The index is handed over after opening; the use button then stores that background and sends
    // it to the table at once, without a picker.
    dialog->SetThemeIndex(9);
    EXPECT_EQ(dialog->themeIndex, 9);
    TapOn(Find(dialog, "mBtnUse"));
    EXPECT_EQ(DataSetting::Instance()->GetThemeBg(), 9);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"SetThemeBg 9"}));
}

}  // namespace
