/*
 * Previews one background and, on the use button, makes it the current one. SetThemeIndex has to
 * come before UseTheme, which applies the index stored last.
 */
#include "dialogs/themes/UITipNewSkin.h"

#include "dialogs/DialogHost.h"
#include "dialogs/OptionalElement.h"
#include "dialogs/themes/ThemePictures.h"
#include "engine/template/Template.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "settings/DataSetting.h"

namespace dialogs {

void UITipNewSkin::Awake() {
    UIFloatDialog::Awake();
    themeImg = engine::BindComponent<engine::Image>(node(), "themeImg");
    if (auto* use = OptionalElement<engine::Button>(node(), "mBtnUse")) {
        use->AddListener([this] { UseTheme(); });
    }
}

void UITipNewSkin::SetThemeIndex(int index) {
    themeIndex = index;
    // The image is bound in Awake; before that only the index is kept.
    if (themeImg) {
        ShowBackgroundPreview(*themeImg, index);
    }
}

void UITipNewSkin::UseTheme() {
    settings::DataSetting::Instance()->SetThemeBg(themeIndex);
    Host().SetThemeBg(themeIndex);
    Close(true);
}

}  // namespace dialogs
