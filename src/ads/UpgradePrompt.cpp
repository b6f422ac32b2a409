/*
 * Builds a message box from options read at the moment of the call. Mode 2 gives two buttons, mode
 * 3 only the confirming one, and other modes return before the address or texts are looked up.
 */
#include "ads/UpgradePrompt.h"

#include <string>
#include <utility>
#include <vector>

#include "adconfig/AdConfig.h"
#include "ads/AdRedirect.h"
#include "platform/services/url/UrlOpener.h"
#include "settings/DataSetting.h"
#include "ui/VexaCommonMsgDialog.h"

namespace ads {
namespace {

// The term in the player's language; the English text while the term table lacks it.
std::string Translated(const std::string& key, const char* english) {
    // The lookup hands back the key itself for an unknown term, so equality means there is no
    // translation.
    const std::string text = settings::DataSetting::Instance()->GetTextByKey(key);
    return text == key ? english : text;
}

}  // namespace

void ShowUpgradePrompt(engine::Node* parent) {
    const AdConfig::Options opts = AdConfig::Instance()->GetOpts("app_opts");
    const int forceRedirect = AdConfig::GetOptAsInt(opts, "force_redirect", 0);
    if (forceRedirect != 2 && forceRedirect != 3) {
        return;
    }
    const std::string url = UrlUnescape(AdConfig::GetOptAsString(opts, "redirect_url", ""));
    std::vector<ui::MsgBtnData> buttons;
    if (forceRedirect == 2) {
        // The action is empty because cancelling has nothing to do beyond the dialog's own
        // handling.
        buttons.push_back(
            ui::VexaCommonMsgDialog::CancelButton(1, Translated("MSGBOX_CANCEL", "Cancel"), [] {}));
    }
    // The id follows the buttons already added: 2 after a cancel button, 1 when alone. The address
    // is captured by value because the press comes after this function has returned.
    buttons.push_back(ui::VexaCommonMsgDialog::ConfirmButton(static_cast<int32_t>(buttons.size()) + 1,
                                                             Translated("MSGBOX_OK", "Ok"),
                                                             [url] { platform::UrlOpener::Open(url); }));
    ui::VexaCommonMsgDialog::Show(
        Translated("UPGRADE_TITLE", "Upgrade"),
        Translated("UPGRADE_MESSAGE", "There is a New Version Available. \n Get new Version now!"),
        std::move(buttons), parent);
}

}  // namespace ads
