#pragma once

#include <memory>
#include <string>

#include "ads/AdSelfBase.h"
#include "ads/BannerInset.h"
#include "engine/Node.h"

namespace ads {

class SelfAd;
class SelfAdInterstitial;

// The ad item "own": the maker's campaigns as interstitials. It has no banner; its interstitial
// counts as loaded once some campaign has a portrait picture.
class SelfAdWrapper : public AdSelfBase {
public:
    static constexpr int BANNER_HEIGHT = BannerInset::kBannerHeight;

    std::string ToString() const override { return "own"; }
    void Init(engine::Node* go, EventCallback callback) override;
    void ChangeParent(engine::Node* go) override;
    void ShowBanner() override;
    void HideBanner() override {}
    bool IsBannerLoaded() const override { return false; }
    bool IsInterstitalLoaded() const override;
    void ShowInterstitial() override;
    void ShowInterstitial(std::shared_ptr<const AdCampaign> campaign, const std::string& tracking) override;

    std::shared_ptr<const AdCampaign> UsableCampaign(const std::string& id, bool portrait) override;
    std::shared_ptr<const AdCampaign> InterstitialCampaign(bool portrait) override;

    SelfAd* selfAd = nullptr;
    engine::Node::Ref canvasGo;
    SelfAdInterstitial* uiInterstitial = nullptr;

private:
    void FindDialog();
    SelfAdInterstitial* LiveDialog();

    engine::Node::Ref dialogNode_;
};

// Whether the screen stands upright.
bool IsScreenPortrait();

}  // namespace ads
