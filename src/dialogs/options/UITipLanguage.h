#pragma once

#include <array>

#include "settings/Language.h"
#include "ui/UIMyFloatDialog.h"

namespace engine {
class Toggle;
}

namespace dialogs {

// The language dialog: one switch per language, indexed by the stored language value, each
// labelled with the language's own name. Turning a switch on stores its language; the texts
// bound to terms follow at once, and the game screen's mode caption is refreshed. The switches
// are "ToggleLanguage0" … "ToggleLanguage10"; any may be left out.
class UITipLanguage : public ui::UIMyFloatDialog {
public:
    std::array<engine::Toggle*, settings::kLanguageCount> toggleLanguage{};
    bool canSound = false;

    void Awake() override;
    void Start() override { InitToggles(); }
    void AfterShow() override;
    void Close(bool playAnim) override;

    void ClickToggleEngilsh(bool isOn) { ClickToggle(settings::Language::Engilsh, isOn); }
    void ClickToggleChinses(bool isOn) { ClickToggle(settings::Language::SimplifiedChinese, isOn); }
    void ClickToggleChinses2(bool isOn) { ClickToggle(settings::Language::TraditionalChinese, isOn); }
    void ClickToggleFrench(bool isOn) { ClickToggle(settings::Language::French, isOn); }
    void ClickToggleGerman(bool isOn) { ClickToggle(settings::Language::German, isOn); }
    void ClickToggleKorean(bool isOn) { ClickToggle(settings::Language::Korean, isOn); }
    void ClickTogglePortuguese(bool isOn) { ClickToggle(settings::Language::Portuguese, isOn); }
    void ClickToggleRussian(bool isOn) { ClickToggle(settings::Language::Russian, isOn); }
    void ClickToggleSpanish(bool isOn) { ClickToggle(settings::Language::Spanish, isOn); }
    void ClickToggleJapanese(bool isOn) { ClickToggle(settings::Language::Japanese, isOn); }
    void ClickToggleIndonesian(bool isOn) { ClickToggle(settings::Language::Indonesian, isOn); }
    // After a language change: the click, a log line and the mode caption.
    void SetToggleStation();

private:
    void InitToggles();
    void ClickToggle(settings::Language language, bool isOn);
};

// A language's name as the log lines write it ("Engilsh", "Japanese", ...).
const char* LanguageName(settings::Language language);

}  // namespace dialogs
