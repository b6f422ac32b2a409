#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ads/SelfAdCampaign.h"
#include "data/Singleton.h"
#include "engine/Task.h"

namespace ads {

struct CampaignEntry;

// The campaigns of the maker's other apps: the campaign list and its pictures, downloaded from
// the asset server into the cache, in rotation order. Apps already installed are kept but never
// shown; the app itself is never listed.
class SelfAd : public data::Singleton<SelfAd> {
public:
    static constexpr const char* kConfPath = "remote_config/conf/normal.conf";
    static constexpr const char* kIconPath = "remote_config/icon/";
    static constexpr const char* kPicPath = "remote_config/pic/";
    static constexpr int kListRetries = 3;

    // The package id of this app, whose own campaign and icons are left out.
    static inline std::string appPackageId;

    // The asset server address: "asset_server" in the section "self_promotion" of platform.json
    // (empty by default, so that nothing is fetched until one is set).
    static std::string AssetServer();

    // The first call only; an empty address means the asset server's default.
    void Init(const std::string& confUrl, const std::string& iconUrl, const std::string& picUrl);
    std::shared_ptr<const AdCampaign> TryGetAdCampaign(const std::string& id, bool isPortrait) const;
    // The first campaign with a loaded picture for the orientation, moved to the end of the list.
    std::shared_ptr<const AdCampaign> GetInterstitial(bool isPortrait);
    // Sticky once some campaign had a loaded picture for the orientation.
    bool InterstitialReady(bool isPortrait);
    std::vector<std::shared_ptr<AdCampaign>> GetAllAds() const { return selfAdUnitList; }

    // Parses a campaign list (a main-loop task: one entry per frame).
    engine::Task ParseList(std::string content);

    std::vector<std::shared_ptr<AdCampaign>> selfAdUnitList;
    bool isInit = false;
    bool isPortraitReady = false;
    bool isLandscapeReady = false;
    std::string mConfUrl;
    std::string mIconUrl;
    std::string mPicUrl;

private:
    std::shared_ptr<AdCampaign> CreateCampaign(const CampaignEntry& entry, SelfAdAssets icons) const;

    std::map<std::string, SelfAdAssets> iconGroups_;
};

}  // namespace ads
