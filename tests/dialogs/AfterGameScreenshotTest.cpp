#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "DialogFlow.h"
#include "data/DataStatistics.h"
#include "platform/sdl/RenderToPng.h"
#include "settings/DataSetting.h"

namespace {

using settings::Language;

struct Shot {
    Language language;
    const char* code;
};

// The after-game dialogs and the wand offer as a player sees them over the game screen, in
// English and in one language of each other script, into <build>/screens/<dialog>-<code>.png (the pictures
// under docs/screens come from here).
class AfterGameScreenshotTest : public DialogFlow, public testing::WithParamInterface<Shot> {
protected:
    void Speak() { settings::DataSetting::Instance()->SetLanguage(GetParam().language); }
    void Save(const std::string& dialog) {
        const std::string folder = std::string(KLONDIKE_BINARY_DIR) + "/screens";
        std::filesystem::create_directories(folder);
        const std::string path = folder + "/" + dialog + "-" + GetParam().code + ".png";
        ASSERT_TRUE(platform::RenderToPng(app->platform().lastPresented(), path));
        EXPECT_GT(std::filesystem::file_size(path), 10000u) << path;
    }
};

TEST_P(AfterGameScreenshotTest, WinNewGameAndStatistics) {
    // The tenth win: the scores with every badge, then three wins into the background's seven
    // with the wand of every fifth win.
    StartNearWin(9, 11);
    Speak();
    ASSERT_NE(WinWithLastCard(), nullptr);
    app->RunFor(4);
    ASSERT_TRUE(Active(Dialog("UITipWin"), "mBtnNext"));
    Save("win-scores");
    TapIn(Dialog("UITipWin"), "mBtnNext");
    app->RunFor(3);
    ASSERT_TRUE(Active(Dialog("UITipWin"), "mBtnPlay"));
    Save("win-progress");

    StartNearWin(10, 14, {{"Mode1playtimes", 9},     {"Mode1wintimes", 6},
                          {"Mode1winSteaktimes", 2}, {"Mode1winratio", 0.67},
                          {"Mode1bestmoves", 96},    {"Mode1besttimes", 187},
                          {"Mode1bestscore", 6240},  {"Mode1cumulativescore", 31870},
                          {"Mode2playtimes", 5},     {"Mode2wintimes", 4},
                          {"Mode2winSteaktimes", 4}, {"Mode2winratio", 0.8},
                          {"Mode2bestmoves", 112},   {"Mode2besttimes", 254},
                          {"Mode2bestscore", 5980},  {"Mode2cumulativescore", 22410},
                          {"Allplaytimes", 14},      {"Allwintimes", 10},
                          {"AllwinSteaktimes", 4},   {"Allwinratio", 0.71},
                          {"Allbestmoves", 96},      {"Allbesttimes", 187},
                          {"Allbestscore", 6240},    {"Allcumulativescore", 54280}});
    Speak();
    app->RunFor(1);
    // Every card but one is on its foundation and the rest lie face up: auto-complete is offered.
    ASSERT_TRUE(game().mBtnAutoPlay && game().mBtnAutoPlay->activeInHierarchy());
    Save("auto-complete");
    TapElement("mBtnNewGame");
    app->RunFor(1);
    ASSERT_TRUE(Shown("UITipGame"));
    Save("new-game");
    TapIn(Dialog("UITipGame"), "btnStatistics");
    app->RunFor(1.5);
    ASSERT_TRUE(Shown("UITipStatistics"));
    Save("statistics");
    Dialog("UITipStatistics")->Close(false);
    app->Step();
    control().ShowTipVideoAddMagicWand(true);
    app->RunFor(1);
    ASSERT_TRUE(Shown("UITipVideoAddMagicWand"));
    Save("wand-offer");
}

// The same dialogs on a 4:3 tablet, whose layers fit the screen's height.
class TabletScreenshotTest : public DialogFlow {
protected:
    void Save(const std::string& name) {
        const std::string folder = std::string(KLONDIKE_BINARY_DIR) + "/screens";
        std::filesystem::create_directories(folder);
        ASSERT_TRUE(
            platform::RenderToPng(app->platform().lastPresented(), folder + "/" + name + "-1536x2048.png"));
    }
};

TEST_F(TabletScreenshotTest, WinAndNewGame) {
    Restart({1536, 2048});
    StartNearWin(9, 11);
    ASSERT_NE(WinWithLastCard(), nullptr);
    app->RunFor(4);
    Save("win-scores");
    StartNearWin(10, 14);
    TapElement("mBtnNewGame");
    app->RunFor(1);
    ASSERT_TRUE(Shown("UITipGame"));
    Save("new-game");
}

INSTANTIATE_TEST_SUITE_P(Languages, AfterGameScreenshotTest,
                         testing::Values(Shot{Language::Engilsh, "en"}, Shot{Language::Russian, "ru"},
                                         Shot{Language::SimplifiedChinese, "zh-CN"},
                                         Shot{Language::Japanese, "ja"}, Shot{Language::Korean, "ko"}),
                         [](const auto& info) {
                             std::string name = info.param.code;
                             std::erase(name, '-');
                             return name;
                         });

}  // namespace
