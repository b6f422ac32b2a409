#include "ads/UpgradePrompt.h"

#include "adconfig/AdConfig.h"
#include "ads/AdRedirect.h"
#include "platform/services/url/UrlOpener.h"
#include "ui/VexaCommonMsgDialog.h"

namespace ads {
namespace {

constexpr const char* kTitle = "Upgrade";
constexpr const char* kText = "There is a New Version Available. \n Get new Version now!";

}  // namespace

void ShowUpgradePrompt(engine::Node* parent) {
    const AdConfig::Options opts = AdConfig::Instance()->GetOpts("app_opts");
    const int forceRedirect = AdConfig::GetOptAsInt(opts, "force_redirect", 0);
    const std::string url = UrlUnescape(AdConfig::GetOptAsString(opts, "redirect_url", ""));
    auto confirm = [url] { platform::UrlOpener::Open(url); };
    if (forceRedirect == 3) {
        ui::VexaCommonMsgDialog::Show(kTitle, kText, confirm, parent);
    } else if (forceRedirect == 2) {
        ui::VexaCommonMsgDialog::Show(
            kTitle, kText, confirm, [] {}, parent);
    }
}

}  // namespace ads
