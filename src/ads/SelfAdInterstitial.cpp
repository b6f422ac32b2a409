/*
 * Fills and drives a dialog that shows one campaign picture. The calls run SetCampaign, Show,
 * ShowAdInterstitial; the last picks the picture from adUnit and isPortrait, so both must be set
 * before it. A tap on the picture reports the campaign, opens its url and closes the dialog.
 */
#include "ads/SelfAdInterstitial.h"

#include "ads/LocalPicture.h"
#include "analytics/AnalyticsManager.h"
#include "analytics/EventDefine.h"
#include "engine/template/Template.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/RawImage.h"
#include "platform/services/url/UrlOpener.h"
#include "util/VexaLog.h"

namespace ads {

void SelfAdInterstitial::Awake() {
    UIFloatDialog::Awake();
    boxRectTrans = engine::Bind(node(), "boxRectTrans");
    uiAdImage = engine::BindComponent<engine::RawImage>(node(), "uiAdImage");
    uiCloseBtn = engine::BindComponent<engine::Button>(node(), "uiCloseBtn");
    uiAdImageBtn = engine::BindComponent<engine::Button>(node(), "uiAdImageBtn");
    inset_.Capture(boxRectTrans);
    SetBtnOnClick(uiCloseBtn, [this] { Close(true); });
    SetBtnOnClick(uiAdImageBtn, [this] { OnAdClick(); });
}

void SelfAdInterstitial::SetCampaign(std::shared_ptr<const AdCampaign> campaign,
                                     const std::string& trackingName) {
    adUnit = std::move(campaign);
    tracking = trackingName;
}

void SelfAdInterstitial::Show(bool playAnim) {
    inset_.Apply();
    UIFloatDialog::Show(playAnim);
}

void SelfAdInterstitial::ShowAdInterstitial(ui::Callback callback) {
    // An empty callback leaves the one stored earlier in place instead of clearing it.
    if (callback) {
        afterCloseCallback = std::move(callback);
    }
    if (!uiAdImage || !adUnit) {
        return;
    }
    // The image node stays hidden until the picture callback, so a former picture does not show
    // meanwhile. The callback captures a node reference rather than this, and tests it before use.
    uiAdImage->node()->SetActive(false);
    engine::Node::Ref picture = uiAdImage->node()->GetRef();
    SetLocalPicture(uiAdImage, adUnit->GetInterstitial(isPortrait), [picture] {
        if (picture) {
            picture->SetActive(true);
        }
    });
}

void SelfAdInterstitial::OnAdClick() {
    // Taps during closing are dropped, so the click is not reported twice.
    if (!adUnit || IsClosing()) {
        return;
    }
    analytics::AnalyticsManager::Instance()->OnAdRecommendEvent(
        analytics::EventDefine::AD_RECOMMEND_INTERSTITIAL, adUnit->id);
    util::VexaLog::Debug("OnAdClick : " + adUnit->url);
    platform::UrlOpener::Open(adUnit->url);
    Close(true);
}

}  // namespace ads
