/*
 * Runs the card-face picker, whose choices are fixed template elements rather than created cells.
 * SelectStyle moves the mark and stores the style at once. AfterClose reports the style and has
 * Host change the faces only when it differs from the one noted in BeforeShow.
 */
#include "dialogs/themes/UITipCardFront.h"

#include "analytics/SolitaireAnalyics.h"
#include "dialogs/DialogHost.h"
#include "dialogs/OptionalElement.h"
#include "dialogs/options/UITipOption.h"
#include "engine/template/Template.h"
#include "engine/widgets/Button.h"
#include "settings/DataSetting.h"

namespace dialogs {

void UITipCardFront::Awake() {
    UIMyFloatDialog::Awake();
    for (int style = 1; style <= static_cast<int>(mSelect.size()); ++style) {
        // Element names count from 1 and the array from 0, so style 2 binds "mSelect2" into slot
        // 1.
        mSelect[style - 1] = engine::Bind(node(), "mSelect" + std::to_string(style));
        if (auto* button = OptionalElement<engine::Button>(node(), "BtnSelectCard" + std::to_string(style))) {
            button->AddListener([this, style] { SelectStyle(style); });
        }
    }
}

void UITipCardFront::ShowMark(int style) {
    for (int k = 1; k <= static_cast<int>(mSelect.size()); ++k) {
        // A mark that was not found is skipped; a style outside 1 to 3 switches the marks off.
        if (mSelect[k - 1]) {
            mSelect[k - 1]->SetActive(k == style);
        }
    }
}

void UITipCardFront::BeforeShow() {
    lastThemeId = settings::DataSetting::Instance()->GetThemeCardFront();
    ShowMark(lastThemeId);
}

void UITipCardFront::AfterShow() {
    SetTipOptionActive(false);
}

void UITipCardFront::SelectStyle(int style) {
    ShowMark(style);
    settings::DataSetting::Instance()->SetThemeCardFront(style);
}

void UITipCardFront::Close(bool playAnim) {
    if (!IsShow() || IsClosing()) {
        return;
    }
    SetTipOptionActive(true);
    SetTipOptionTheme(2);
    UIMyFloatDialog::Close(playAnim);
}

void UITipCardFront::AfterClose() {
    const int chosen = settings::DataSetting::Instance()->GetThemeCardFront();
    // Trying other styles and returning to the first one counts as no change.
    if (chosen == lastThemeId) {
        return;
    }
    analytics::SolitaireAnalyics::Instance()->UseCardFront(std::to_string(chosen));
    Host().SetCardFrontSkin();
}

}  // namespace dialogs
