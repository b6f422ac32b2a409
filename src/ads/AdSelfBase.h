/*
 * Joins the ad item base to the self-promotion interface: ShowCampaign forwards to a pure virtual
 * ShowInterstitial overload that concrete items supply.
 */
#pragma once

#include <memory>
#include <string>

#include "ads/AdBase.h"
#include "ads/AdSelfPromotion.h"
#include "ads/SelfAdCampaign.h"

namespace ads {

// An ad item that shows the maker's own campaigns.
class AdSelfBase : public AdBase, public AdSelfPromotion {
public:
    using AdBase::ShowInterstitial;
    // Declaring this overload would hide AdBase's own ShowInterstitial without the using line
    // above.
    virtual void ShowInterstitial(std::shared_ptr<const AdCampaign> campaign,
                                  const std::string& tracking) = 0;

    void ShowCampaign(std::shared_ptr<const AdCampaign> campaign, const std::string& tracking) override {
        ShowInterstitial(std::move(campaign), tracking);
    }
};

}  // namespace ads
