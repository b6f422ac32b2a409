#include <gtest/gtest.h>

#include <filesystem>

#include "PickerTestApp.h"
#include "dialogs/options/UITipLanguage.h"
#include "dialogs/options/UITipOption.h"
#include "dialogs/rating/UITipRate.h"
#include "engine/widgets/Image.h"
#include "platform/sdl/Fonts.h"
#include "platform/sdl/RenderToPng.h"
#include "settings/DataSetting.h"

namespace {

// Renders the dialogs as a player sees them, on a table-coloured screen, into
// <build>/screens/<name>.png (the pictures under docs/ come from here).
class ScreenshotTest : public PickerTest {
protected:
    ScreenshotTest() {
        app.platform().SetTextMeasurer(std::make_unique<platform::TtfTextMeasurer>());
        engine::Node* table = mainLayer->CreateChild("Table");
        table->Stretch();
        table->AddComponent<engine::Image>()->SetColor({0.11f, 0.42f, 0.27f, 1});
    }
    void Shoot(const std::string& name) {
        app.RunFor(0.6);
        const std::string folder = std::string(KLONDIKE_BINARY_DIR) + "/screens";
        std::filesystem::create_directories(folder);
        const std::string path = folder + "/" + name + ".png";
        ASSERT_GT(app.platform().lastPresented().commands.size(), 20u);
        ASSERT_TRUE(platform::RenderToPng(app.platform().lastPresented(), path));
        EXPECT_GT(std::filesystem::file_size(path), 10000u) << path;
    }
};

TEST_F(ScreenshotTest, OptionsLanguageAndRating) {
    settings::DataSetting::Instance()->SetThemeCardFront(1);
    Open<dialogs::UITipOption>("UITipOption");
    Shoot("options");
    auto* language = Open<dialogs::UITipLanguage>("UITipLanguage");
    Shoot("language");
    TapOn(Find(language, "ToggleLanguage7"));
    Shoot("language-ru");
    Open<dialogs::UITipRate>("UITipRate");
    Shoot("rating-ru");
}

}  // namespace
