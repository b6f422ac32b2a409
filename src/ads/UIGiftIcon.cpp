/*
 * Shows a campaign icon and turns a tap into that campaign's interstitial. ShowAdIcon fetches the
 * campaign into currentCampaign, and the tap handler works from that stored one, so what opens
 * matches the icon on screen.
 */
#include "ads/UIGiftIcon.h"

#include <nlohmann/json.hpp>

#include "ads/AdSdk.h"
#include "ads/LocalPicture.h"
#include "analytics/AnalyticsManager.h"
#include "analytics/EventDefine.h"
#include "engine/template/Template.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/RawImage.h"
#include "util/VexaLog.h"

namespace ads {

void UIGiftIcon::Load(const nlohmann::json& fields) {
    // A missing field keeps the present value.
    oneTime = fields.value("oneTime", oneTime);
}

void UIGiftIcon::Awake() {
    uiGiftGo = engine::Bind(node(), "uiGiftGo");
    uiGift = engine::BindComponent<engine::RawImage>(node(), "uiGift");
    uiGiftBtn = engine::BindComponent<engine::Button>(node(), "uiGiftBtn");
    if (uiGiftBtn) {
        uiGiftBtn->AddListener([this] { OnAdIconClick(); });
    }
    HideIcon();
}

void UIGiftIcon::ShowAdIcon() {
    // Hidden first, so both early returns below leave no old icon on screen.
    HideIcon();
    AdSdk* sdk = AdSdk::Instance();
    if (!sdk->IsShowSelfAd()) {
        util::VexaLog::Debug("AdSdk.Instance.IsShowSelfAd() : False");
        return;
    }
    currentCampaign = sdk->GetRecommendCampaign();
    if (!currentCampaign) {
        return;
    }
    if (uiGiftGo) {
        uiGiftGo->SetActive(true);
    }
    // Reading the icon also rotates the campaign's icons, so its next showing can bring another
    // one.
    SetLocalPicture(uiGift, currentCampaign->GetIconUnit(), nullptr);
}

void UIGiftIcon::HideIcon() {
    if (uiGiftGo) {
        uiGiftGo->SetActive(false);
    }
}

void UIGiftIcon::OnAdIconClick() {
    util::VexaLog::Debug(std::string("OnAdIconClick") + (currentCampaign ? "False" : "True"));
    if (!currentCampaign) {
        return;
    }
    // The interstitial and the report come before ShowAdIcon, which replaces currentCampaign;
    // afterwards the click would count for the next campaign.
    AdSdk::Instance()->ShowInterstitial(currentCampaign, "IconInterstitial");
    analytics::AnalyticsManager::Instance()->OnAdRecommendEvent(analytics::EventDefine::AD_RECOMMEND_ICON,
                                                                currentCampaign->id);
    if (oneTime) {
        HideIcon();
    } else {
        ShowAdIcon();
    }
}

}  // namespace ads
