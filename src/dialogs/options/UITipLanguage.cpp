/*
 * Lets the player pick the language with a row of switches whose index is the language's numeric
 * value. Start shows the stored choice and then attaches the listeners; a switch turned on stores
 * its language and refreshes the mode caption. While this dialog is up, the main panel of the
 * options dialog is hidden.
 */
#include "dialogs/options/UITipLanguage.h"

#include "audio/PlayAudio.h"
#include "dialogs/DialogHost.h"
#include "dialogs/OptionalElement.h"
#include "dialogs/options/UITipOption.h"
#include "engine/Log.h"
#include "engine/widgets/Toggle.h"
#include "settings/DataSetting.h"

namespace dialogs {
namespace {

using settings::DataSetting;
using settings::Language;

constexpr const char* kLanguageLog = "DataSetting.Instance.GetLanguage ()  ";

}  // namespace

const char* LanguageName(Language language) {
    static constexpr const char* kNames[settings::kLanguageCount] = {
        "Engilsh", "SimplifiedChinese", "TraditionalChinese", "French",    "German", "Korean", "Portuguese",
        "Russian", "Spanish",           "Japanese",           "Indonesian"};
    const int value = static_cast<int>(language);
    // A value outside the table gives an empty name, which keeps the log lines from reading past
    // its end.
    return value >= 0 && value < settings::kLanguageCount ? kNames[value] : "";
}

void UITipLanguage::Awake() {
    UIMyFloatDialog::Awake();
    for (int k = 0; k < settings::kLanguageCount; ++k) {
        toggleLanguage[k] = OptionalElement<engine::Toggle>(node(), "ToggleLanguage" + std::to_string(k));
    }
}

void UITipLanguage::InitToggles() {
    const Language stored = DataSetting::Instance()->GetLanguage();
    engine::Log(std::string(kLanguageLog) + LanguageName(stored));
    for (int k = 0; k < settings::kLanguageCount; ++k) {
        engine::Toggle* toggle = toggleLanguage[k];
        if (!toggle) {
            continue;
        }
        // The state is set before the listener is attached, so showing the stored language does
        // not store it again or play the click.
        toggle->SetIsOn(static_cast<int>(stored) == k, false);
        const auto language = static_cast<Language>(k);
        toggle->AddListener([this, language](bool isOn) { ClickToggle(language, isOn); });
    }
    canSound = true;
}

void UITipLanguage::AfterShow() {
    SetTipOptionActive(false);
}

void UITipLanguage::Close(bool playAnim) {
    // The options panel comes back before the closing begins.
    SetTipOptionActive(true);
    UIMyFloatDialog::Close(playAnim);
}

void UITipLanguage::ClickToggle(Language language, bool isOn) {
    // Turning a switch off chooses nothing; the language changes only through the one turned on.
    if (!isOn) {
        return;
    }
    DataSetting::Instance()->SetLanguage(language);
    SetToggleStation();
}

void UITipLanguage::SetToggleStation() {
    if (canSound) {
        audio::PlayAudio("se_btnclick");
    }
    engine::Log(std::string(kLanguageLog) + LanguageName(DataSetting::Instance()->GetLanguage()));
    Host().RefreshModeText();
}

}  // namespace dialogs
