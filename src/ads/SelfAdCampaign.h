#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ads/SelfAdAsset.h"

namespace ads {

using SelfAdAssets = std::vector<std::shared_ptr<SelfAdAsset>>;

// A promoted app with its pictures. The ad core hands campaigns around as constant objects;
// the loaded flags (sticky once true) and the icon rotation are bookkeeping of the reads, so
// they stay changeable through a constant campaign.
struct AdCampaign {
    std::string id;
    std::string title;
    std::string desc;
    std::string url;
    int priority = 0;
    int reward = 0;
    bool packageInstalled = false;
    SelfAdAssets assetsPortrait;
    SelfAdAssets assetsLandscape;
    mutable SelfAdAssets assetsIcon;
    mutable bool portraitLoaded = false;
    mutable bool landscapeLoaded = false;
    mutable bool iconLoaded = false;

    bool IsIconLoaded() const;
    bool IsPortraitLoaded() const;
    bool IsLandscapeLoaded() const;
    bool IsInterstitialLoaded(bool isPortrait) const {
        return isPortrait ? IsPortraitLoaded() : IsLandscapeLoaded();
    }
    // The first loaded icon, moved to the end of the icons; empty when none is loaded.
    std::string GetIconUnit() const;
    // A loaded picture of that orientation chosen at random; empty when none is loaded.
    std::string GetInterstitial(bool isPortrait) const;
};

using SelfAdCampaign = AdCampaign;

}  // namespace ads
