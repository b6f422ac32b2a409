#pragma once

#include <memory>
#include <string>

namespace ads {

// A self-promotion campaign; its content belongs to the self-promotion item.
struct AdCampaign;

// What the core needs of the "own" item besides AdBase: campaigns by id for the current screen
// orientation, and showing one. The self-promotion item implements it next to AdBase.
class AdSelfPromotion {
public:
    virtual ~AdSelfPromotion() = default;
    // A campaign with this id that can be shown now in this orientation, or null.
    virtual std::shared_ptr<const AdCampaign> UsableCampaign(const std::string& id, bool portrait) = 0;
    // An interstitial campaign for this orientation, or null.
    virtual std::shared_ptr<const AdCampaign> InterstitialCampaign(bool portrait) = 0;
    virtual void ShowCampaign(std::shared_ptr<const AdCampaign> campaign, const std::string& tracking) = 0;
};

}  // namespace ads
