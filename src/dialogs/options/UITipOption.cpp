/*
 * Connects the option switches, theme previews and picker buttons to the stored settings. Start
 * copies the settings into the switches and then attaches the handlers, which store each change
 * and, where the running game is affected, pass it to the host. The previews are reread from the
 * settings on every showing. Awake registers the dialog as the live one and OnDestroy removes it,
 * which lets the free functions at the end reach it from other dialogs.
 */
#include "dialogs/options/UITipOption.h"

#include "audio/PlayAudio.h"
#include "dialogs/DialogHost.h"
#include "dialogs/OptionalElement.h"
#include "dialogs/themes/ThemePictures.h"
#include "engine/Log.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/Toggle.h"
#include "notify/NotificationManager.h"
#include "settings/DataSetting.h"
#include "ui/ViewRef.h"

namespace dialogs {
namespace {

using settings::DataSetting;

ui::ViewRef& LiveRef() {
    // A static inside the function is built on first use, so it does not depend on the order in
    // which other statics are built.
    static ui::ViewRef live;
    return live;
}

const char* TrueFalse(bool on) {
    return on ? "True" : "False";
}

}  // namespace

UITipOption* UITipOption::Live() {
    // The cast holds because Awake, which stores a UITipOption, is the only place that puts a
    // dialog into this reference.
    return static_cast<UITipOption*>(LiveRef().get());
}

void UITipOption::Awake() {
    UIMyFloatDialog::Awake();
    LiveRef() = this;
    const engine::Node* root = node();
    ToggleSound = OptionalElement<engine::Toggle>(root, "ToggleSound");
    ToggleMusic = OptionalElement<engine::Toggle>(root, "ToggleMusic");
    ToggleCardNum = OptionalElement<engine::Toggle>(root, "ToggleCardNum");
    ToggleHandTpye = OptionalElement<engine::Toggle>(root, "ToggleHandTpye");
    ToggleNotification = OptionalElement<engine::Toggle>(root, "ToggleNotification");
    ToggleWinnable = OptionalElement<engine::Toggle>(root, "ToggleWinnable");
    mCardNumText = root->FindDeep("mCardNumText");
    textCardNum = OptionalElement<engine::Text>(root, "textCardNum");
    imgCardNumText = OptionalElement<engine::Image>(root, "imgCardNumText");
    imgBg = OptionalElement<engine::Image>(root, "imgBg");
    imgCardBack = OptionalElement<engine::Image>(root, "imgCardBack");
    // The faces are numbered from 1 and the search stops at the first missing number, so a gap
    // would cut off the styles behind it. Entry i of the list is style i + 1.
    for (int style = 1;; ++style) {
        engine::Node* front = root->FindDeep("mCardFront" + std::to_string(style));
        if (!front) {
            break;
        }
        mCardFronts.push_back(front);
    }
    if (mCardNumText) {
        mCardNumText->SetActive(false);
    }
    BindButton("BtnShowBackdrop", &UITipOption::BtnShowBackdrop);
    BindButton("BtnShowCardFront", &UITipOption::BtnShowCardFront);
    BindButton("BtnShowCardBack", &UITipOption::BtnShowCardBack);
    BindButton("BtnShowLanguage", &UITipOption::BtnShowLanguage);
}

void UITipOption::OnDestroy() {
    UIMyFloatDialog::OnDestroy();
    // Cleared only while it still points here: if another options dialog has woken since, its
    // registration must survive the end of this one.
    if (LiveRef().Is(this)) {
        LiveRef() = nullptr;
    }
}

void UITipOption::BindButton(const char* name, void (UITipOption::*handler)()) {
    if (auto* button = OptionalElement<engine::Button>(node(), name)) {
        button->AddListener([this, handler] { (this->*handler)(); });
    }
}

void UITipOption::InitToggles() {
    const DataSetting& setting = *DataSetting::Instance();
    // The rows must keep the order of the Switch enum, because the row number also indexes
    // isFirstTime, which Click reads by enum value.
    const struct {
        engine::Toggle* toggle;
        bool stored;
        void (UITipOption::*handler)(bool);
    } switches[kSwitchCount] = {
        {ToggleSound, setting.GetGameSound(), &UITipOption::ClickToggleSound},
        {ToggleMusic, setting.GetGameMusic(), &UITipOption::ClickToggleMusic},
        {ToggleCardNum, setting.GetGameCardNum(), &UITipOption::ClickToggleCardNum},
        {ToggleHandTpye, setting.GetGameHandType(), &UITipOption::ClickToggleHandType},
        {ToggleNotification, setting.GetNotification(), &UITipOption::ClickToggleNotification},
        {ToggleWinnable, setting.GetShowWinnable(), &UITipOption::ClickToggleWinnable},
    };
    for (int i = 0; i < kSwitchCount; ++i) {
        engine::Toggle* toggle = switches[i].toggle;
        if (!toggle) {
            continue;
        }
        // The stored state goes in before the listener is attached, so opening the dialog neither
        // writes the settings nor plays the click. A switch missing from the layout keeps its
        // isFirstTime mark.
        toggle->SetIsOn(switches[i].stored, false);
        isFirstTime[i] = false;
        const auto handler = switches[i].handler;
        toggle->AddListener([this, handler](bool isOn) { (this->*handler)(isOn); });
    }
}

void UITipOption::BeforeShow() {
    RefreshBg();
    RefreshCardBack();
    RefreshCardFront();
}

void UITipOption::RefreshBg() {
    if (imgBg) {
        ShowBackgroundPreview(*imgBg, DataSetting::Instance()->GetThemeBg());
    }
}

void UITipOption::RefreshCardBack() {
    if (imgCardBack) {
        ShowCardBackThumbnail(*imgCardBack, DataSetting::Instance()->GetThemeCardBack());
    }
}

void UITipOption::RefreshCardFront() {
    const int chosen = DataSetting::Instance()->GetThemeCardFront();
    for (size_t i = 0; i < mCardFronts.size(); ++i) {
        // The stored style counts from 1: style 2 shows entry 1 and hides the rest. A style
        // without a node leaves them all hidden.
        mCardFronts[i]->SetActive(chosen == static_cast<int>(i) + 1);
    }
}

void UITipOption::SetMainPanelActive(bool active) {
    if (mainAniObejct) {
        mainAniObejct->SetActive(active);
    }
}

void UITipOption::Click(Switch which) const {
    if (!isFirstTime[which]) {
        audio::PlayAudio("se_btnclick");
    }
}

void UITipOption::ClickToggleSound(bool isOn) {
    // The click is asked for before the effects are switched, so turning sound off can still be
    // heard.
    Click(kSound);
    engine::Log(std::string("ToggleSound is ") + TrueFalse(isOn));
    DataSetting::Instance()->SetGameSound(isOn);
    Host().SetEffectsEnabled(isOn);
}

void UITipOption::ClickToggleMusic(bool isOn) {
    Click(kMusic);
    engine::Log(std::string("ToggleMusic is ") + TrueFalse(isOn));
    DataSetting::Instance()->SetGameMusic(isOn);
    Host().SetMusicEnabled(isOn);
}

void UITipOption::ClickToggleCardNum(bool isOn) {
    Click(kCardNum);
    // On means one-card draw: the setting differs from the game in play exactly when the
    // switch equals the game's three-card flag.
    if (isOn == Host().IsDraw3Card()) {
        ShowCardNumText();
    }
    engine::Log(std::string("ToggleCardNum is ") + TrueFalse(isOn));
    // Only the setting is stored; unlike the hand layout, nothing is passed on to the game in
    // play.
    DataSetting::Instance()->SetGameCardNum(isOn);
}

void UITipOption::ClickToggleHandType(bool isOn) {
    Click(kHandType);
    engine::Log(std::string("ToggleHandType is ") + TrueFalse(isOn));
    DataSetting::Instance()->SetGameHandType(isOn);
    Host().RefreshHandType();
}

void UITipOption::ClickToggleNotification(bool isOn) {
    Click(kNotification);
    DataSetting::Instance()->SetNotification(isOn);
    notify::NotificationManager::Instance()->SetNotificationsEnabled(isOn);
}

void UITipOption::ClickToggleWinnable(bool isOn) {
    Click(kWinnable);
    engine::Log(std::string("ToggleWinnable is ") + TrueFalse(isOn));
    DataSetting::Instance()->SetShowWinnable(isOn);
    Host().RefreshWinnable();
}

void UITipOption::BtnShowBackdrop() {
    Host().ShowDialog("UITipBackdrop", true);
}

void UITipOption::BtnShowCardFront() {
    Host().ShowDialog("UITipCardFront", true);
}

void UITipOption::BtnShowCardBack() {
    Host().ShowDialog("UITipCardBack", true);
}

void UITipOption::BtnShowLanguage() {
    Host().ShowDialog("UITipLanguage", true);
}

void UITipOption::ShowCardNumText() {
    if (!mCardNumText) {
        return;
    }
    // Flipping the switch quickly can call this while an earlier notice is still running. Its
    // tweens are stopped first, or the old fades and rise would go on changing the same colours
    // and position.
    for (const engine::TweenPtr& tween : notice_) {
        tween->Kill();
    }
    notice_.clear();
    engine::Node* notice = mCardNumText;
    notice->SetActive(true);
    notice->SetPosition({0, 0});
    // Start and end colours differ only in alpha, so the text stays white and the shade black
    // while they fade.
    const engine::Color textStart{1, 1, 1, 0};
    const engine::Color shadeStart{0, 0, 0, 0};
    // Each fade is kept in notice_, so the next call can stop it, including those started later
    // from a completion callback.
    auto fade = [this, notice](engine::Graphic* graphic, engine::Color to, double delay) {
        auto tween = engine::DoColor(
            notice, [graphic] { return graphic->color(); },
            [graphic](engine::Color c) { graphic->SetColor(c); }, to, kNoticeFadeSeconds);
        tween->SetDelay(delay);
        notice_.push_back(tween);
        return tween;
    };
    engine::Text* text = textCardNum;
    engine::Image* shade = imgCardNumText;
    if (text) {
        text->SetColor(textStart);
        fade(text, {1, 1, 1, 1}, 0);
    }
    if (shade) {
        shade->SetColor(shadeStart);
        // The fade-out starts when the shade has faded in, and its delay is the hold: 0.2 + 0.8 +
        // 0.2 = 1.2 seconds, the same as the rise. The callback runs after this method has
        // returned, so it captures copies.
        fade(shade, {0, 0, 0, kNoticeShadeAlpha}, 0)->OnComplete([fade, text, shade, textStart, shadeStart] {
            if (text) {
                fade(text, textStart, kNoticeHoldSeconds);
            }
            fade(shade, shadeStart, kNoticeHoldSeconds);
        });
    }
    auto rise = engine::DoLocalMove(notice, {0, kNoticeRise}, kNoticeRiseSeconds);
    // Back to the start position, so the notice does not stay at its raised place.
    rise->OnComplete([notice] { notice->SetPosition({0, 0}); });
    notice_.push_back(rise);
}

void SetTipOptionActive(bool isactive) {
    // Callers need not know whether the options are open: without a live dialog this does nothing.
    if (UITipOption* option = UITipOption::Live()) {
        option->SetMainPanelActive(isactive);
    }
}

void UITipOption::RefreshThemePreview(int type) {
    if (type == 1) {
        RefreshBg();
    } else if (type == 2) {
        RefreshCardFront();
    } else {
        RefreshCardBack();
    }
}

void SetTipOptionTheme(int type) {
    // With no live dialog there is nothing to refresh; its next showing rereads the stored themes
    // in BeforeShow.
    if (UITipOption* option = UITipOption::Live()) {
        option->RefreshThemePreview(type);
    }
}

}  // namespace dialogs
