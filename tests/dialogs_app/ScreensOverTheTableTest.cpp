#include <gtest/gtest.h>

#include <filesystem>

#include "ads/AdLogicManager.h"
#include "ads/VexaQuitWindow.h"
#include "daily/DataGameDaily.h"
#include "data/DataStatistics.h"
#include "engine/WallClock.h"
#include "engine/widgets/Text.h"
#include "game/GameFixture.h"
#include "platform/sdl/RenderToPng.h"
#include "settings/DataSetting.h"
#include "settings/Language.h"
#include "theme/UISpritePool.h"
#include "ui/VexaView.h"

// Pictures of the dialogs as a player sees them over a game in progress, into
// <build>/screens/game-<name>.png (the pictures under docs/ come from here).
namespace {

class ScreensOverTheTable : public GameFixture {
protected:
    void Shoot(const std::string& name) {
        app->RunFor(0.8);
        const std::string folder = std::string(KLONDIKE_BINARY_DIR) + "/screens";
        std::filesystem::create_directories(folder);
        const std::string path = folder + "/game-" + name + ".png";
        ASSERT_TRUE(platform::RenderToPng(app->platform().lastPresented(), path));
        EXPECT_GT(std::filesystem::file_size(path), 20000u) << path;
    }
    void CloseTop(const std::string& name) {
        if (ui::VexaView* dialog = control().GetDialog(name)) {
            dialog->Close(false);
        }
        app->Step();
    }
};

TEST_F(ScreensOverTheTable, CalendarPickersOptionsAndLanguage) {
    engine::SetNowForTests({2024, 5, 24, 9, 0, 0});
    Restart();
    for (int day : {1, 2, 3, 5, 6, 7, 8, 9, 10, 12, 13, 14, 15, 17, 19, 20, 21}) {
        daily::DataGameDaily::Instance()->FinishOneDailyChallenge(2024, 5, day, daily::DayState::isFinish, 3,
                                                                  4200);
    }
    for (int i = 0; i < 40; ++i) {
        data::DataStatistics::Instance()->WinBattle(false, 500, 100, 200);
    }
    LoadToGame();
    // The interface pictures and previews, as the app controller and the loading screen load them.
    theme::UISpritePool::Instance()->LoadSomeImage();
    theme::UISpritePool::Instance()->LoadThemePreviewImage();
    DealKnown();

    control().ShowTipDaily(true);
    Shoot("calendar");
    CloseTop("UITipDaily");

    control().ShowTipOption(true);
    Shoot("options");
    control().ShowTipBackdrop(true);
    Shoot("backgrounds");
    CloseTop("UITipBackdrop");
    control().ShowTipCardBack(true);
    Shoot("card-backs");
    CloseTop("UITipCardBack");
    control().ShowTipLanguage(true);
    Shoot("language");
}

// Opened in Russian, then re-translated where it stands: every text of the dialog is a term.
TEST_F(ScreensOverTheTable, TheQuitDialogOfTheBackKey) {
    settings::DataSetting::Instance()->SetLanguage(settings::Language::Russian);
    LoadToGame();
    DealKnown();
    app->RunFor(2);  // the services come up
    app->Back();
    app->StepFrames(3);
    const ads::VexaQuitWindow* quit = ads::AdLogicManager::Instance()->uiQuit;
    ASSERT_NE(quit, nullptr);
    const auto title = [quit] {
        return quit->node()->FindDeep("textTitle")->GetComponent<engine::Text>()->text();
    };
    EXPECT_EQ(title(), "Выход из игры");
    Shoot("quit-ru");
    settings::DataSetting::Instance()->SetLanguage(settings::Language::Japanese);
    game().RefreshModeText();  // as the language dialog does
    EXPECT_EQ(title(), "ゲームを終了");
    Shoot("quit-ja");
    settings::DataSetting::Instance()->SetLanguage(settings::Language::Engilsh);
    game().RefreshModeText();
    EXPECT_EQ(title(), "Quit Game");
    Shoot("quit");
}

// On a wide window the dialogs take their wide places at the size the same screen held upright
// gives them, and answer taps where they are drawn.
TEST_F(ScreensOverTheTable, TheSettingsTheCalendarAndTheStatisticsOnAWideWindow) {
    engine::SetNowForTests({2024, 5, 24, 9, 0, 0});
    Restart({1280, 720});
    for (int day : {1, 2, 3, 5, 6, 7, 8, 9, 10, 12, 13}) {
        daily::DataGameDaily::Instance()->FinishOneDailyChallenge(2024, 5, day, daily::DayState::isFinish, 3,
                                                                  4200);
    }
    LoadToGame();
    theme::UISpritePool::Instance()->LoadSomeImage();
    theme::UISpritePool::Instance()->LoadThemePreviewImage();
    DealKnown();

    control().ShowTipOption(true);
    Shoot("options-1280x720");
    settings::DataSetting* setting = settings::DataSetting::Instance();
    const bool drawOne = setting->GetGameCardNum();
    engine::Node* toggle = control().GetDialog("UITipOption")->node()->FindDeep("ToggleCardNum");
    ASSERT_NE(toggle, nullptr);
    app->Tap(platform::HeadlessApp::ScreenPoint(*toggle));
    app->Step();
    EXPECT_NE(setting->GetGameCardNum(), drawOne) << "the switch answers where it is drawn";
    CloseTop("UITipOption");

    control().ShowTipDaily(true);
    Shoot("calendar-1280x720");
    CloseTop("UITipDaily");
    control().ShowTipStatistics(true);
    Shoot("statistics-1280x720");
}

}  // namespace
