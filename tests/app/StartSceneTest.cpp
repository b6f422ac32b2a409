/*
 * Holds two independent tests. The first shows the start scene in a headless app, steps it once,
 * checks the bound elements, then taps the button and reads the sound from a silent player. It
 * swaps the engine's resources and audio service for its own and puts both back at the end. The
 * second runs a table of locale names through the language lookup.
 */
#include <gtest/gtest.h>

#include "app/DeviceLanguage.h"
#include "app/UIStartScene.h"
#include "engine/Audio.h"
#include "engine/Resources.h"
#include "engine/Services.h"
#include "engine/template/Template.h"
#include "engine/widgets/Text.h"
#include "platform/headless/HeadlessPlatform.h"
#include "support/LogCapture.h"
#include "support/TestTemplates.h"

namespace {

TEST(StartScene, TemplateBindsItsElementsAndTheButtonPlaysTheClick) {
    // Taken before UseTestTemplates so that the last line of the test can put these resources
    // back.
    const engine::Resources shipped = engine::GetResources();
    UseTestTemplates();
    LogCapture log;
    engine::SilentAudioPlayer audio;
    // The service holds a pointer to a local, so it is cleared before the body ends.
    engine::GetServices().audio = &audio;
    platform::HeadlessApp app({540, 960});
    app::ShowStartScene(app.engine());
    app.Step();
    const engine::Node* root = app.engine().scene().FindDeep("StartScene(Clone)");
    ASSERT_NE(root, nullptr);
    ASSERT_NE(root->GetComponent<app::UIStartScene>(), nullptr);
    EXPECT_NE(root->GetComponent<app::UIStartScene>()->mBtnSound, nullptr);
    for (const char* line : {"textEnglish", "textRussian", "textChinese", "textJapanese", "textKorean"}) {
        const auto* text = engine::BindComponent<engine::Text>(root, line);
        ASSERT_NE(text, nullptr) << line;
        EXPECT_FALSE(text->text().empty()) << line;
    }
    EXPECT_FALSE(log.Contains("missing")) << "every element and the picture are there";

    app.Tap(platform::HeadlessApp::ScreenPoint(*engine::Bind(root, "mBtnSound")));
    EXPECT_EQ(audio.effectsPlayed, 1);
    EXPECT_EQ(audio.lastEffect, "Sound/se_btnclick");
    engine::GetServices().audio = nullptr;
    engine::SetResources(shipped);
}

TEST(DeviceLanguage, LocaleNamesGiveTheGameCodes) {
    // Only Chinese depends on the region: TW and HK give zh-TW, CN or no region gives zh-CN.
    // Elsewhere region, encoding and modifier drop away, so pt_BR@x gives pt. C, POSIX and an
    // empty name fall back to en.
    const std::pair<const char*, const char*> cases[] = {
        {"ru_RU.UTF-8", "ru"},   {"en_GB", "en"},    {"zh_CN.UTF-8", "zh-CN"},
        {"zh_TW.Big5", "zh-TW"}, {"zh_HK", "zh-TW"}, {"zh", "zh-CN"},
        {"pt_BR@x", "pt"},       {"C", "en"},        {"C.UTF-8", "en"},
        {"POSIX", "en"},         {"", "en"},         {"ko_KR.UTF-8", "ko"},
    };
    for (const auto& [locale, code] : cases) {
        EXPECT_EQ(app::LanguageCodeOfLocale(locale), code) << locale;
    }
}

}  // namespace
