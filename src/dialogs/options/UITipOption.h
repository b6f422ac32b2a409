#pragma once

#include <array>
#include <vector>

#include "engine/Tween.h"
#include "game/DialogInputs.h"
#include "ui/UIMyFloatDialog.h"

namespace engine {
class Image;
class Text;
class Toggle;
}  // namespace engine

namespace dialogs {

// The options: switches for sound, music, one-card draw, the left-hand layout, the winnable
// status of the game screen and reminders, previews of the chosen background, card back and card face that
// open their pickers, and the language button. Any switch may be left out of the layout.
class UITipOption : public ui::UIMyFloatDialog, public game::OptionInput {
public:
    enum Switch { kSound, kMusic, kCardNum, kHandType, kNotification, kWinnable, kSwitchCount };
    // How the draw-mode notice moves and fades. It rises only as far as the draw row's own band
    // allows, so it never passes over the sound and music rows above.
    static constexpr float kNoticeRise = 28;
    static constexpr double kNoticeRiseSeconds = 1.2;
    static constexpr double kNoticeFadeSeconds = 0.2;
    static constexpr double kNoticeHoldSeconds = 0.8;
    static constexpr float kNoticeShadeAlpha = 0.47f;

    engine::Toggle* ToggleSound = nullptr;
    engine::Toggle* ToggleMusic = nullptr;
    engine::Toggle* ToggleCardNum = nullptr;
    engine::Toggle* ToggleHandTpye = nullptr;
    engine::Toggle* ToggleNotification = nullptr;
    engine::Toggle* ToggleWinnable = nullptr;
    engine::Node* mCardNumText = nullptr;
    engine::Text* textCardNum = nullptr;
    engine::Image* imgCardNumText = nullptr;
    engine::Image* imgBg = nullptr;
    engine::Image* imgCardBack = nullptr;
    std::vector<engine::Node*> mCardFronts;
    // True until the switch has been set from the settings; a switch clicks only once it is false.
    std::array<bool, kSwitchCount> isFirstTime{true, true, true, true, true, true};

    // The live options dialog, or null: the pickers above it hide and refresh it.
    static UITipOption* Live();

    void Awake() override;
    void Start() override { InitToggles(); }
    void OnDestroy() override;
    void BeforeShow() override;

    void RefreshBg();
    void RefreshCardBack();
    void RefreshCardFront();
    // Shows or hides the sliding main panel.
    void SetMainPanelActive(bool active);
    // What the app controller asks of the live options dialog.
    void RefreshThemePreview(int type) override;
    void SetPanelActive(bool isactive) override { SetMainPanelActive(isactive); }

    void ClickToggleSound(bool isOn);
    void ClickToggleMusic(bool isOn);
    void ClickToggleCardNum(bool isOn);
    void ClickToggleHandType(bool isOn);
    void ClickToggleNotification(bool isOn);
    void ClickToggleWinnable(bool isOn);
    void BtnShowBackdrop();
    void BtnShowCardFront();
    void BtnShowCardBack();
    void BtnShowLanguage();
    // The notice that the draw setting applies from the next deal.
    void ShowCardNumText();

private:
    void InitToggles();
    void Click(Switch which) const;
    void BindButton(const char* name, void (UITipOption::*handler)());

    std::vector<engine::TweenPtr> notice_;
};

// What the app controller does for the dialogs above the options: show or hide its main panel,
// and refresh one preview (1 the background, 2 the card faces, anything else the card back).
void SetTipOptionActive(bool isactive);
void SetTipOptionTheme(int type);

}  // namespace dialogs
