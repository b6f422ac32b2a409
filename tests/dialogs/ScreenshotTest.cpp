/*
 * Draws the dialogs to PNG files at phone and tablet sizes, with light checks that something was
 * really drawn. The fixture prepares real text measuring, the theme pictures and a green table
 * behind the dialogs. A test brings the settings, progress and clock into the wanted state, opens
 * a dialog and calls Shoot, with Reshape in between for other screens. Screen size and language
 * carry over from one picture to the next within a test, so the order of the calls decides what a
 * picture shows.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "PickerTestApp.h"
#include "daily/DataGameDaily.h"
#include "data/DataStatistics.h"
#include "dialogs/daily/UITipDaily.h"
#include "dialogs/daily/UITipDailyGift.h"
#include "dialogs/daily/UITipDailyGuide.h"
#include "dialogs/options/UITipLanguage.h"
#include "dialogs/options/UITipOption.h"
#include "dialogs/rating/UITipRate.h"
#include "dialogs/themes/UITipBackdrop.h"
#include "dialogs/themes/UITipCardBack.h"
#include "dialogs/themes/UITipCardFront.h"
#include "dialogs/themes/UITipNewSkin.h"
#include "engine/Canvas.h"
#include "engine/WallClock.h"
#include "engine/widgets/Image.h"
#include "platform/sdl/Fonts.h"
#include "platform/sdl/RenderToPng.h"
#include "settings/DataSetting.h"
#include "theme/UISpritePool.h"
#include "ui/DialogFit.h"

namespace {

// Renders the dialogs as a player sees them, on a table-coloured screen, into
// <build>/screens/<name>.png (the pictures under docs/ come from here).
class ScreenshotTest : public PickerTest {
protected:
    ScreenshotTest() {
        // Texts are measured with the real fonts, so line breaks and fitted sizes in the pictures
        // agree with the letters drawn.
        app.platform().SetTextMeasurer(std::make_unique<platform::TtfTextMeasurer>());
        theme::UISpritePool::Instance()->LoadSomeImage();
        theme::UISpritePool::Instance()->LoadThemePreviewImage();
        engine::Node* table = mainLayer->CreateChild("Table");
        table->Stretch();
        table->AddComponent<engine::Image>()->SetColor({0.11f, 0.42f, 0.27f, 1});
    }
    // A phone taller than 9:16 fits the layers to its width, a tablet to its height, and the open
    // dialogs fit themselves again, as the app controller does.
    void Reshape(engine::Vec2 pixels) {
        // 0.5625 is 9:16. A 1080x2400 screen gives 0.45 and follows the width, 1536x2048 gives
        // 0.75 and follows the height, and 720x1280 is exactly on the limit and also follows the
        // height.
        const float match = pixels.x / pixels.y < 0.5625f ? 0 : 1;
        for (engine::Node* layer : {mainLayer, floatLayer}) {
            layer->GetComponent<engine::Canvas>()->matchWidthOrHeight = match;
        }
        app.platform().SetScreenSize(pixels);
        // A frame has to pass at the new size before the dialogs are fitted, because the fit
        // depends on the layers' new measures.
        app.Step();
        for (const auto& child : floatLayer->children()) {
            ui::FitFloatingDialog(*child);
        }
    }
    void Shoot(const std::string& name) {
        // Leaves time for opening animations to end, so the picture shows the dialog at rest.
        app.RunFor(0.6);
        const std::string folder = std::string(KLONDIKE_BINARY_DIR) + "/screens";
        std::filesystem::create_directories(folder);
        const std::string path = folder + "/" + name + ".png";
        // A blank table would give few drawing commands and a small file; these two limits catch a
        // dialog that did not draw.
        ASSERT_GT(app.platform().lastPresented().commands.size(), 8u);
        ASSERT_TRUE(platform::RenderToPng(app.platform().lastPresented(), path));
        EXPECT_GT(std::filesystem::file_size(path), 10000u) << path;
    }
};

TEST_F(ScreenshotTest, OptionsLanguageAndRating) {
    settings::DataSetting::Instance()->SetThemeCardFront(1);
    Open<dialogs::UITipOption>("UITipOption");
    Shoot("options");
    Reshape({1536, 2048});
    Shoot("options-1536x2048");
    // Back to the base phone size, or the language and rating pictures would be taken on the
    // tablet screen.
    Reshape({720, 1280});
    auto* language = Open<dialogs::UITipLanguage>("UITipLanguage");
    Shoot("language");
    // The language chosen here stays in force, so the rating dialog opened afterwards is drawn in
    // it too.
    TapOn(Find(language, "ToggleLanguage7"));
    Shoot("language-ru");
    Open<dialogs::UITipRate>("UITipRate");
    Shoot("rating-ru");
}

TEST_F(ScreenshotTest, TheDrawNoticeOverTheOptions) {
    // The host reports a draw-three game while the setting is put to false; tapping the toggle in
    // that state brings up the notice.
    host.draw3 = true;
    settings::DataSetting::Instance()->SetGameCardNum(false);
    auto* options = Open<dialogs::UITipOption>("UITipOption");
    app.RunFor(0.5);
    TapOn(Find(options, "ToggleCardNum"));
    Shoot("options-notice");
}

TEST_F(ScreenshotTest, CalendarWithMedals) {
    // The clock is pinned so that the calendar shows the same month and the same current day on
    // any run.
    engine::SetNowForTests({2024, 5, 24, 10, 0, 0});
    daily::DataGameDaily& progress = *daily::DataGameDaily::Instance();
    // Days 4, 11, 16 and 18 are left out, so finished and unfinished days appear side by side in
    // the pictures.
    for (int day : {1, 2, 3, 5, 6, 7, 8, 9, 10, 12, 13, 14, 15, 17, 19, 20, 21}) {
        progress.FinishOneDailyChallenge(2024, 5, day, daily::DayState::isFinish, 3, 4200);
    }
    Open<dialogs::UITipDaily>("UITipDaily");
    Shoot("calendar");
    Reshape({1080, 2400});
    Shoot("calendar-1080x2400");
    Reshape({1536, 2048});
    Shoot("calendar-1536x2048");
    Reshape({720, 1280});
    Open<dialogs::UITipDailyGuide>("UITipDailyGuide");
    Shoot("daily-guide");
}

TEST_F(ScreenshotTest, TheCrownOfADailyWin) {
    engine::SetNowForTests({2024, 5, 24, 10, 0, 0});
    daily::DataGameDaily& progress = *daily::DataGameDaily::Instance();
    for (int day : {1, 2, 3, 5, 6, 7, 8, 9}) {
        progress.FinishOneDailyChallenge(2024, 5, day, daily::DayState::isFinish, 3, 4200);
    }
    auto* calendar = Open<dialogs::UITipDaily>("UITipDaily");
    // Closes without animation and keeps the pointer: the same calendar is shown again below,
    // after the win has been added.
    calendar->Close(false);
    app.Step();
    // The game screen's daily win of the 10th: the calendar celebrates it at its next opening.
    progress.FinishOneDailyChallenge(2024, 5, 10, daily::DayState::isFinish, 3, 4200);
    calendar->RaiseDailyState(true, false, false);
    calendar->RaiseDailyState(false, false, true);
    // The day selection left from the first opening is cleared before the calendar is shown again.
    calendar->selectDay = 0;
    calendar->Show(true);
    // Together with the 0.6 seconds in Shoot, the picture is taken one second after the calendar
    // reopens, while the crown is to be seen.
    app.RunFor(0.4);
    Shoot("calendar-crown");
}

TEST_F(ScreenshotTest, DailyReminder) {
    Open<dialogs::UITipDailyGift>("UITipDailyGift");
    Shoot("daily-reminder");
}

TEST_F(ScreenshotTest, ThemePickers) {
    settings::DataSetting::Instance()->SetThemeBg(3);
    // Thirty wins unlock some backgrounds but must leave the eighth locked, since tapping it below
    // is what opens the unlock panel.
    for (int i = 0; i < 30; ++i) {
        data::DataStatistics::Instance()->WinBattle(false, 100, 100, 120);
    }
    auto* backdrop = Open<dialogs::UITipBackdrop>("UITipBackdrop");
    Shoot("backgrounds");
    TapOn(Find(backdrop, "parent")->children()[7].get());
    Shoot("backgrounds-unlock");
    backdrop->Close(false);
    Open<dialogs::UITipCardBack>("UITipCardBack");
    Shoot("card-backs");
}

TEST_F(ScreenshotTest, CardFacesAndNewBackground) {
    settings::DataSetting::Instance()->SetThemeCardFront(2);
    Open<dialogs::UITipCardFront>("UITipCardFront");
    Shoot("card-faces");
    // The dialog does not pick a background itself; the index has to be set before the picture is
    // taken.
    Open<dialogs::UITipNewSkin>("UITipNewSkin")->SetThemeIndex(6);
    Shoot("new-background");
}

}  // namespace
