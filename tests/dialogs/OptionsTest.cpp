/*
 * Checks the options and language dialogs against the stored settings, the click sounds and the
 * calls that reach the recording host. Most tests store their settings first and then open the
 * dialog, since the switches take their state from the store on opening. They then tap and compare
 * the setting, the click count and the whole list of host calls, so an extra or misplaced call
 * fails as well. The language tests extend the options fixture so that both dialogs can be open
 * together.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "PickerTestApp.h"
#include "dialogs/options/UITipLanguage.h"
#include "dialogs/options/UITipOption.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/Toggle.h"
#include "settings/DataSetting.h"
#include "settings/LocalizationPackage.h"

namespace {

using dialogs::UITipLanguage;
using dialogs::UITipOption;
using settings::DataSetting;
using settings::Language;

class OptionsTest : public PickerTest {
protected:
    DataSetting& setting() { return *DataSetting::Instance(); }
    UITipOption* OpenOptions() { return Open<UITipOption>("UITipOption"); }
    // The name must belong to a node that carries a toggle, as both lookups are used directly.
    static bool IsOn(UITipOption* options, const std::string& name) {
        return options->node()->FindDeep(name)->GetComponent<engine::Toggle>()->isOn();
    }
};

TEST_F(OptionsTest, TheSwitchesShowTheSettingsSilentlyAndOnlyASoundStillOnClicks) {
    setting().SetGameSound(true);
    setting().SetGameMusic(false);
    setting().SetGameHandType(true);
    UITipOption* options = OpenOptions();
    EXPECT_TRUE(IsOn(options, "ToggleSound"));
    EXPECT_FALSE(IsOn(options, "ToggleMusic"));
    EXPECT_TRUE(IsOn(options, "ToggleHandTpye"));
    EXPECT_EQ(audio.Clicks(), 0) << "setting the switches is silent";
    // Putting the switches in their stored positions must not reach the host either, or opening
    // the dialog would switch music and effects.
    EXPECT_TRUE(host.calls.empty());

    TapOn(Find(options, "ToggleMusic"));
    EXPECT_EQ(audio.Clicks(), 1);
    EXPECT_TRUE(setting().GetGameMusic());
    EXPECT_EQ(host.calls, (std::vector<std::string>{"Music on"}));

    TapOn(Find(options, "ToggleSound"));
    EXPECT_EQ(audio.Clicks(), 2) << "switching sound off still clicks";
    EXPECT_FALSE(setting().GetGameSound());
    TapOn(Find(options, "ToggleSound"));
    EXPECT_EQ(audio.Clicks(), 2) << "switching it on does not";
    EXPECT_TRUE(setting().GetGameSound());
    // The list has built up since the dialog opened, so this also proves that each tap made
    // exactly one call, in this order.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"Music on", "Effects off", "Effects on"}));
}

TEST_F(OptionsTest, TheDrawNoticeShowsExactlyWhenTheSettingDiffersFromTheGameInPlay) {
    // One run: the draw of the game in play, the stored setting, and whether the notice is
    // expected after each tap. With a three-card game and draw three stored (storedDrawOne false),
    // the first tap stores draw one, which differs, so the notice shows; the second tap restores
    // draw three and it stays hidden.
    struct Case {
        bool gameDraws3;
        bool storedDrawOne;
        std::vector<bool> noticeAfterTaps;
    };
    for (const Case& c : {Case{true, false, {true, false}}, Case{false, true, {true, false}}}) {
        host.draw3 = c.gameDraws3;
        setting().SetGameCardNum(c.storedDrawOne);
        UITipOption* options = OpenOptions();
        std::vector<bool> shown;
        for (size_t tap = 0; tap < c.noticeAfterTaps.size(); ++tap) {
            // Hidden by hand before each tap, so that an active notice afterwards comes from this
            // tap and not from the one before.
            options->mCardNumText->SetActive(false);
            TapOn(Find(options, "ToggleCardNum"));
            shown.push_back(options->mCardNumText->activeSelf());
        }
        EXPECT_EQ(shown, c.noticeAfterTaps) << "three-card game " << c.gameDraws3;
        EXPECT_EQ(setting().GetGameCardNum(), c.storedDrawOne) << "two taps come back";
        // The next case needs a newly opened dialog that reads the new setting, so this one is
        // closed and given a step to go.
        options->Close(false);
        app.Step();
    }
}

TEST_F(OptionsTest, TheNoticeFadesInRisesAndComesBack) {
    // Game and setting agree on three cards here, so the single tap below makes them differ and
    // brings up the notice.
    host.draw3 = true;
    setting().SetGameCardNum(false);
    UITipOption* options = OpenOptions();
    // The notice's own text, not a row label of the same name elsewhere in the layout.
    ASSERT_EQ(options->textCardNum->node()->parent(), options->mCardNumText);
    TapOn(Find(options, "ToggleCardNum"));
    app.RunFor(0.3);
    EXPECT_FLOAT_EQ(options->textCardNum->color().a, 1);
    // The shade behind the text stops at its own partial alpha while the text becomes fully
    // opaque.
    EXPECT_NEAR(options->imgCardNumText->color().a, UITipOption::kNoticeShadeAlpha, 1e-4);
    EXPECT_GT(options->mCardNumText->position().y, 0);
    // About 1.5 seconds after the tap the fade is over, and the notice must be back at its origin
    // so that the next showing rises from the same place.
    app.RunFor(1.2);
    EXPECT_FLOAT_EQ(options->textCardNum->color().a, 0);
    EXPECT_FLOAT_EQ(options->imgCardNumText->color().a, 0);
    EXPECT_EQ(options->mCardNumText->position(), engine::Vec2(0, 0));
}

// Lowest and highest point of a node's rect, in the units of its tree's root.
std::pair<float, float> VerticalExtent(const engine::Node* node) {
    const engine::Rect r = node->LocalRect();
    const engine::Affine toRoot = node->LocalToRoot();
    const float bottom = toRoot.Apply({r.x, r.y}).y;
    const float top = toRoot.Apply({r.x, r.y + r.h}).y;
    // Sorting the two ends keeps the pair in order even if a transform on the way to the root
    // flips the vertical axis.
    return {std::min(bottom, top), std::max(bottom, top)};
}

TEST_F(OptionsTest, TheDrawNoticeNeverCoversTheLabelOfAnotherRow) {
    host.draw3 = true;
    setting().SetGameCardNum(false);
    UITipOption* options = OpenOptions();
    app.RunFor(0.5);
    // The switch sits directly in its row, so the row's siblings are the other entries of the
    // list.
    const engine::Node* drawRow = Find(options, "ToggleCardNum")->parent();
    std::vector<const engine::Node*> otherLabels;
    for (const auto& row : drawRow->parent()->children()) {
        // A sibling without an icon is not treated as a settings row, and the draw row itself is
        // left out because the notice may cover its own label.
        if (row.get() == drawRow || !row->FindDeep("imgIcon")) {
            continue;
        }
        for (const auto& child : row->children()) {
            if (child->GetComponent<engine::Text>()) {
                otherLabels.push_back(child.get());
            }
        }
    }
    // Without this floor, a changed layout that yields no labels would let the overlap loop pass
    // without comparing anything.
    ASSERT_GE(otherLabels.size(), 4u);
    TapOn(Find(options, "ToggleCardNum"));
    int shownFrames = 0;
    // 90 frames of 1/60 second make 1.5 seconds, enough to follow the notice from its appearance
    // to the end of its fade. Checking each frame matters because the notice moves.
    for (int frame = 1; frame <= 90; ++frame) {
        app.RunFor(1.0 / 60);
        // With both alphas at zero nothing is visible, so its position does not count.
        if (options->imgCardNumText->color().a + options->textCardNum->color().a == 0) {
            continue;
        }
        ++shownFrames;
        const auto [low, high] = VerticalExtent(options->mCardNumText);
        for (const engine::Node* label : otherLabels) {
            const auto [labelLow, labelHigh] = VerticalExtent(label);
            // The spans may touch but not overlap: a notice from 10 to 30 passes beside a label
            // from 30 to 50 and fails beside one from 29 to 50.
            EXPECT_TRUE(high <= labelLow || low >= labelHigh)
                << label->name() << " covered " << frame << " frames after the tap";
        }
    }
    // Requires the notice to be visible for more than a second, so the test cannot pass by never
    // showing it.
    EXPECT_GT(shownFrames, 60);
}

TEST_F(OptionsTest, TheHandSwitchReLaysTheTableAtOnceAndNotificationsAreStored) {
    setting().SetGameHandType(false);
    setting().SetNotification(true);
    UITipOption* options = OpenOptions();
    TapOn(Find(options, "ToggleHandTpye"));
    EXPECT_TRUE(setting().GetGameHandType());
    // Exactly one call: the tap refreshes the table and opening the dialog does not.
    EXPECT_EQ(host.Count("RefreshHandType"), 1);
    TapOn(Find(options, "ToggleNotification"));
    EXPECT_FALSE(setting().GetNotification());
}

TEST_F(OptionsTest, TheWinnableSwitchStartsOffAndTellsTheGameScreenAtOnce) {
    UITipOption* options = OpenOptions();
    EXPECT_FALSE(IsOn(options, "ToggleWinnable"));
    TapOn(Find(options, "ToggleWinnable"));
    EXPECT_TRUE(setting().GetShowWinnable());
    EXPECT_EQ(host.calls, (std::vector<std::string>{"RefreshWinnable"}));
    EXPECT_EQ(audio.Clicks(), 1);
    options->Close(false);
    app.Step();

    options = OpenOptions();
    EXPECT_TRUE(IsOn(options, "ToggleWinnable")) << "the next opening reads the stored switch";
    TapOn(Find(options, "ToggleWinnable"));
    EXPECT_FALSE(setting().GetShowWinnable());
    // The host keeps its calls across both openings, so two means one call for each tap and none
    // from reopening with the switch on.
    EXPECT_EQ(host.Count("RefreshWinnable"), 2);
}

TEST_F(OptionsTest, ALayoutWithoutANotificationSwitchLeavesThatSettingAlone) {
    setting().SetNotification(false);
    // A minimal layout whose only switch is the sound one, so the dialog has to cope with every
    // other switch being absent.
    const nlohmann::json layout = {
        {"name", "UITipOption"},
        {"components", {{{"type", "UITipOption"}, {"mainAniObejct", "Panel"}}}},
        {"children",
         {{{"name", "Panel"},
           {"children",
            {{{"name", "ToggleSound"}, {"components", {{{"type", "Image"}}, {{"type", "Toggle"}}}}}}}}}}};
    // Built straight from the JSON above, since Open would create the dialog from its template
    // name. Showing it and running half a second repeats the rest of what Open does.
    auto* options =
        engine::InstantiateJson(layout, floatLayer, "Prefabs/UITipOption")->GetComponent<UITipOption>();
    options->Show(true);
    app.RunFor(0.5);
    EXPECT_EQ(options->ToggleNotification, nullptr);
    TapOn(Find(options, "ToggleSound"));
    EXPECT_FALSE(setting().GetNotification());
    // Of the six flags only the first is cleared, in a layout whose one switch is ToggleSound.
    EXPECT_EQ(options->isFirstTime, (std::array<bool, 6>{false, true, true, true, true, true}));
}

TEST_F(OptionsTest, PreviewsShowTheChosenThemesAndThePickersRefreshThem) {
    // Theme numbers count from 1 and the previews from 0, so theme 2 lights the middle preview, at
    // index 1.
    setting().SetThemeCardFront(2);
    UITipOption* options = OpenOptions();
    ASSERT_EQ(options->mCardFronts.size(), 3u);
    auto shownFronts = [&] {
        std::vector<bool> shown;
        for (engine::Node* front : options->mCardFronts) {
            shown.push_back(front->activeSelf());
        }
        return shown;
    };
    EXPECT_EQ(shownFronts(), (std::vector<bool>{false, true, false}));
    // Storing a theme does not by itself change the open dialog; the previews follow when
    // SetTipOptionTheme is called with the matching type, 2 for the card fronts.
    setting().SetThemeCardFront(3);
    dialogs::SetTipOptionTheme(1);
    EXPECT_EQ(shownFronts(), (std::vector<bool>{false, true, false})) << "type 1 is the background only";
    dialogs::SetTipOptionTheme(2);
    EXPECT_EQ(shownFronts(), (std::vector<bool>{false, false, true}));

    const engine::Color before = options->imgBg->color();
    setting().SetThemeBg(5);
    dialogs::SetTipOptionTheme(1);
    EXPECT_NE(options->imgBg->color(), before);

    // The host only records the request and opens nothing, so the second button is still free to
    // be tapped.
    TapOn(Find(options, "BtnShowCardBack"));
    TapOn(Find(options, "BtnShowLanguage"));
    EXPECT_EQ(host.calls,
              (std::vector<std::string>{"ShowDialog UITipCardBack anim", "ShowDialog UITipLanguage anim"}));
}

class LanguageTest : public OptionsTest {
protected:
    UITipLanguage* OpenLanguage() { return Open<UITipLanguage>("UITipLanguage"); }
};

TEST_F(LanguageTest, OpeningTheDialogChangesNothingAndStaysSilent) {
    setting().SetLanguage(Language::German);
    UITipLanguage* dialog = OpenLanguage();
    EXPECT_EQ(setting().GetLanguage(), Language::German);
    EXPECT_EQ(audio.Clicks(), 0);
    EXPECT_TRUE(host.calls.empty());
    // Toggles are indexed by the value of the language, and German is 4, so exactly that one may
    // be on.
    for (int k = 0; k < settings::kLanguageCount; ++k) {
        EXPECT_EQ(dialog->toggleLanguage[k]->isOn(), k == 4) << k;
    }
    EXPECT_TRUE(dialog->canSound);
}

TEST_F(LanguageTest, ChoosingJapaneseStoresItAndEveryBoundTextFollowsAtOnce) {
    setting().SetLanguage(Language::Engilsh);
    UITipOption* options = OpenOptions();
    // Fetched before the language changes: the same text component must switch in place, without
    // the dialog being reopened.
    auto* title = Find(options, "textTitle")->GetComponent<engine::Text>();
    EXPECT_EQ(title->text(), "Settings");
    UITipLanguage* dialog = OpenLanguage();
    EXPECT_FALSE(options->mainAniObejct->activeSelf()) << "the options panel hides under the language dialog";

    // The number in the name is the language's value, here 9 for Japanese.
    TapOn(Find(dialog, "ToggleLanguage9"));
    EXPECT_EQ(setting().GetLanguage(), Language::Japanese);
    EXPECT_EQ(static_cast<int>(setting().GetLanguage()), 9);
    EXPECT_EQ(settings::LocalizationPackage::Instance()->CurrentLanguageCode(), "ja");
    EXPECT_EQ(audio.Clicks(), 1);
    // Choosing a language makes the host redraw its mode text once; the bound texts in the dialogs
    // change without a host call.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"RefreshModeText"}));
    EXPECT_EQ(title->text(), "設定");
    EXPECT_FALSE(dialog->toggleLanguage[0]->isOn()) << "one language at a time";

    TapOn(Find(dialog, "mBtnClose"));
    app.RunFor(0.5);
    EXPECT_TRUE(options->mainAniObejct->activeSelf());
}

TEST_F(LanguageTest, EveryLanguageIsNamedInItsOwnScript) {
    UITipLanguage* dialog = OpenLanguage();
    // Ordered by toggle index, so Deutsch stands at 4 and 日本語 at 9.
    const char* expected[] = {"English",   "简体中文", "繁體中文", "Français", "Deutsch",         "한국어",
                              "Português", "Русский",  "Español",  "日本語",   "Bahasa Indonesia"};
    // Tried under two interface languages, because these names must stay the same whichever one is
    // current. The code is set on the package directly, leaving the stored setting alone.
    for (const Language shown : {Language::Engilsh, Language::Korean}) {
        settings::LocalizationPackage::Instance()->SetCurrentLanguageCode(*settings::LanguageCode(shown));
        for (int k = 0; k < settings::kLanguageCount; ++k) {
            EXPECT_EQ(
                dialog->toggleLanguage[k]->node()->FindDeep("textName")->GetComponent<engine::Text>()->text(),
                expected[k]);
        }
    }
}

}  // namespace
