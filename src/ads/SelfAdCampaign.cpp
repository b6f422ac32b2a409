/*
 * Answers whether a campaign's pictures are loaded and picks one to show: icons in turn,
 * interstitials at random. The loaded flags are filled lazily by the queries, and nothing here
 * clears them.
 */
#include "ads/SelfAdCampaign.h"

#include <algorithm>

#include "util/Utils.h"
#include "util/VexaLog.h"

namespace ads {
namespace {

bool AnyLoaded(const SelfAdAssets& assets) {
    return std::any_of(assets.begin(), assets.end(),
                       [](const auto& asset) { return asset && asset->isLoaded; });
}

// For an installed app only the kept flag counts; otherwise a loaded asset sets it.
bool Loaded(bool installed, bool& flag, const SelfAdAssets& assets) {
    // Once the flag is set the assets are not scanned again; for an installed app they are never
    // scanned.
    if (!installed && !flag && AnyLoaded(assets)) {
        flag = true;
    }
    return flag;
}

}  // namespace

bool AdCampaign::IsIconLoaded() const {
    return Loaded(packageInstalled, iconLoaded, assetsIcon);
}

bool AdCampaign::IsPortraitLoaded() const {
    return Loaded(packageInstalled, portraitLoaded, assetsPortrait);
}

bool AdCampaign::IsLandscapeLoaded() const {
    return Loaded(packageInstalled, landscapeLoaded, assetsLandscape);
}

std::string AdCampaign::GetIconUnit() const {
    const auto found = std::find_if(assetsIcon.begin(), assetsIcon.end(),
                                    [](const auto& asset) { return asset && asset->isLoaded; });
    if (found == assetsIcon.end()) {
        return "";
    }
    // Copied before erase invalidates the iterator. Moving the icon to the end lets the next call
    // return another loaded one, if there is one.
    const std::shared_ptr<SelfAdAsset> asset = *found;
    assetsIcon.erase(found);
    assetsIcon.push_back(asset);
    util::VexaLog::Debug("GetIconUnit " + asset->ToString());
    return asset->assetUrl;
}

std::string AdCampaign::GetInterstitial(bool isPortrait) const {
    // Loaded pictures are gathered first so that the draw covers only them: with two of three
    // loaded, it is between two.
    std::vector<std::string> loaded;
    for (const auto& asset : isPortrait ? assetsPortrait : assetsLandscape) {
        if (asset && asset->isLoaded) {
            loaded.push_back(asset->assetUrl);
        }
    }
    if (loaded.empty()) {
        return "";
    }
    return loaded[util::Utils::GetRandomInt(static_cast<int>(loaded.size()))];
}

}  // namespace ads
