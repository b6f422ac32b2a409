/*
 * Downloads the campaign list, turns it into campaigns with icons and pictures, and picks the one
 * to show. Init requests the list once; its callback starts ParseList, which works through icons
 * first and campaigns second, pausing a frame between entries. selfAdUnitList therefore grows over
 * many frames, and a query may see only part of it. Pictures arrive later still: campaigns share
 * their assets by pointer with the downloads, so the queries check the loaded state each time they
 * are called.
 */
#include "ads/SelfAd.h"

#include <nlohmann/json.hpp>

#include "ads/AssetDownloader.h"
#include "engine/OutsideJson.h"
#include "platform/services/PlatformSettings.h"
#include "util/PackageInstalledUtils.h"
#include "util/Utils.h"
#include "util/VexaLog.h"

namespace ads {

// One entry of the list's "app" array.
struct CampaignEntry {
    // Package id: links the entry to its icon group and is compared with appPackageId.
    std::string id;
    std::string url;
    int priority = 0;
    std::string title;
    std::string desc;
    int reward = 0;
    // Each string is a comma list: the file name, then an optional priority.
    std::vector<std::string> portraitPics;
};

namespace {

using util::VexaLog::Debug;

// Returns at least one piece, even for empty text, which is why NewAsset may read the first field
// unchecked. Empty pieces are kept: "a,,b" gives "a", "" and "b".
std::vector<std::string> SplitCommas(const std::string& text) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t comma; (comma = text.find(',', start)) != std::string::npos; start = comma + 1) {
        parts.push_back(text.substr(start, comma - start));
    }
    parts.push_back(text.substr(start));
    return parts;
}

// A picture's name from the list becomes part of an address on the asset server: only plain
// names are taken, so that none can point at another folder or another server.
bool IsPlainFileName(const std::string& name) {
    // Refusing a leading dot rules out "." and ".."; slashes, colons and percent signs fail the
    // character test below.
    if (name.empty() || name[0] == '.') {
        return false;
    }
    for (const char c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '.' || c == '_' || c == '-';
        if (!plain) {
            return false;
        }
    }
    return true;
}

// A missing field or one of another type reads as empty. The type test matters because a
// mismatched get throws, and ParseList reads fields after its try block has ended.
std::string StringField(const nlohmann::json& object, const char* name) {
    const auto found = object.find(name);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// Only JSON integers count: 2.5 or a quoted "3" reads as 0.
int IntField(const nlohmann::json& object, const char* name) {
    const auto found = object.find(name);
    return found != object.end() && found->is_number_integer() ? found->get<int>() : 0;
}

// Items that are not strings are skipped and the rest kept; a missing or non-array field gives an
// empty list.
std::vector<std::string> StringList(const nlohmann::json& object, const char* name) {
    std::vector<std::string> list;
    const auto found = object.find(name);
    if (found == object.end() || !found->is_array()) {
        return list;
    }
    for (const auto& item : *found) {
        if (item.is_string()) {
            list.push_back(item.get<std::string>());
        }
    }
    return list;
}

// Builds an asset that is not loaded yet; the caller starts its download. The icon entry
// "a.png,5,pkg" gives the folder address plus "a.png", priority 5 and, through the caller, the id
// "pkg". Returns null for a refused name, so callers must test the result.
std::shared_ptr<SelfAdAsset> NewAsset(const std::string& folderUrl, const std::vector<std::string>& fields,
                                      const std::string& id) {
    if (!IsPlainFileName(fields[0])) {
        util::VexaLog::Warning("SelfAd: skipped the picture '" + fields[0] + "' of '" + id +
                               "': not a plain file name");
        return nullptr;
    }
    // Must be owned by a shared_ptr: FetchPicture takes a weak pointer to the asset, which would
    // be empty otherwise, and the finished download would be ignored.
    auto asset = std::make_shared<SelfAdAsset>();
    asset->id = id;
    asset->assetUrl = folderUrl + fields[0];
    asset->priority = fields.size() > 1 ? util::Utils::ParserInt(fields[1], 1) : 1;
    return asset;
}

}  // namespace

std::string SelfAd::AssetServer() {
    return platform::PlatformSection("self_promotion", {{"asset_server", ""}}).value("asset_server", "");
}

void SelfAd::Init(const std::string& confUrl, const std::string& iconUrl, const std::string& picUrl) {
    if (isInit) {
        return;
    }
    // Set before the download is known to succeed, so later calls do nothing even if the list
    // never arrives.
    isInit = true;
    // Joined to the default paths with no separator, so the configured address has to end with a
    // slash.
    const std::string server = AssetServer();
    mConfUrl = confUrl.empty() ? server + kConfPath : confUrl;
    mIconUrl = iconUrl.empty() ? server + kIconPath : iconUrl;
    mPicUrl = picUrl.empty() ? server + kPicPath : picUrl;
    // Up to four requests in all: the first and kListRetries more. When all fail, the callback
    // does not run and the list stays empty.
    AssetDownloader::Instance()->DownloadContent(mConfUrl, 0, kListRetries, [](const std::string& content) {
        Debug("AdSdk selfad DownloadContent content: " + engine::QuotedPrefix(content));
        SelfAd* self = SelfAd::Instance();
        self->node()->StartTask(self->ParseList(content));
    });
}

// Takes the text by value because the coroutine goes on for many frames, long after the
// downloader's string is gone.
engine::Task SelfAd::ParseList(std::string content) {
    if (content.empty()) {
        co_return;
    }
    // The list.
    nlohmann::json list;
    try {
        // Checked before parsing, so text nested too deep is never built into a JSON value.
        if (!engine::JsonTextNestsWithin(content)) {
            throw std::runtime_error("the campaign list nests too deep");
        }
        list = nlohmann::json::parse(content);
        // A bare array or number is valid JSON and parses without an exception, so it is turned
        // away here.
        if (!list.is_object()) {
            throw std::runtime_error("the campaign list is not a JSON object");
        }
    } catch (const std::exception& error) {
        Debug(std::string("SelfAd FromJson ex : ") + error.what() +
              " ,content : " + engine::QuotedPrefix(content));
        co_return;
    }
    std::vector<CampaignEntry> entries;
    if (const auto apps = list.find("app"); apps != list.end() && apps->is_array()) {
        for (const auto& app : *apps) {
            if (app.is_object()) {
                entries.push_back({StringField(app, "id"), StringField(app, "url"), IntField(app, "priority"),
                                   StringField(app, "title"), StringField(app, "desc"),
                                   IntField(app, "reward"), StringList(app, "portrait_pic")});
            }
        }
    }
    // The icons, grouped by package.
    for (const std::string& icon : StringList(list, "icon")) {
        const std::vector<std::string> fields = SplitCommas(icon);
        // The third field is the package id; icons with fewer fields share the group with the
        // empty id.
        const std::string id = fields.size() > 2 ? fields[2] : "";
        // The first test switches the filter off while no package id is set; otherwise icons
        // without an id would match it and be dropped.
        if (!appPackageId.empty() && id == appPackageId) {
            continue;
        }
        if (const auto asset = NewAsset(mIconUrl, fields, id)) {
            Debug("SelfAd OnFetchConfig " + asset->ToString());
            asset->FetchPicture();
            // The group keeps the asset alive: the download callback holds only a weak pointer.
            iconGroups_[id].push_back(asset);
        }
        co_await engine::NextFrame();
    }
    // The campaigns.
    for (const CampaignEntry& entry : entries) {
        if (!appPackageId.empty() && entry.id == appPackageId) {
            continue;
        }
        // Every icon has been grouped by now, so the group is complete. The campaign copies the
        // vector but shares the assets, and so sees icons that finish loading later.
        const auto group = iconGroups_.find(entry.id);
        selfAdUnitList.push_back(
            CreateCampaign(entry, group != iconGroups_.end() ? group->second : SelfAdAssets{}));
        co_await engine::NextFrame();
    }
}

std::shared_ptr<AdCampaign> SelfAd::CreateCampaign(const CampaignEntry& entry, SelfAdAssets icons) const {
    auto campaign = std::make_shared<AdCampaign>();
    campaign->id = entry.id;
    campaign->url = entry.url;
    campaign->priority = entry.priority;
    campaign->title = entry.title;
    campaign->desc = entry.desc;
    campaign->reward = entry.reward;
    // Asked once, when the campaign is built; the queries here rely on this stored answer.
    campaign->packageInstalled = util::PackageInstalledUtils::IsInstalled(entry.id);
    campaign->assetsIcon = std::move(icons);
    // An installed app gets no pictures, which saves the downloads; the campaign still enters the
    // list.
    if (campaign->packageInstalled) {
        return campaign;
    }
    for (const std::string& pic : entry.portraitPics) {
        if (const auto asset = NewAsset(mPicUrl, SplitCommas(pic), entry.id)) {
            asset->FetchPicture();
            campaign->assetsPortrait.push_back(asset);
        }
    }
    return campaign;
}

std::shared_ptr<const AdCampaign> SelfAd::TryGetAdCampaign(const std::string& id, bool isPortrait) const {
    for (const auto& campaign : selfAdUnitList) {
        // When several campaigns share an id, one that is not ready is passed over and the search
        // goes on. Unlike GetInterstitial, this also requires a loaded icon and leaves the order
        // alone.
        if (campaign->id == id && !campaign->packageInstalled && campaign->IsIconLoaded() &&
            campaign->IsInterstitialLoaded(isPortrait)) {
            Debug("TryGetAdCampaign id: " + id +
                  ", IsIconLoaded: True, IsInterstitialLoaded: True, isPortrait: " +
                  (isPortrait ? "True" : "False"));
            return campaign;
        }
    }
    Debug("TryGetAdCampaign id: " + id + " not found!");
    return nullptr;
}

std::shared_ptr<const AdCampaign> SelfAd::GetInterstitial(bool isPortrait) {
    for (auto it = selfAdUnitList.begin(); it != selfAdUnitList.end(); ++it) {
        if ((*it)->IsInterstitialLoaded(isPortrait)) {
            // The pointer is copied before erase invalidates the iterator. If B and C of A, B, C
            // are loaded, this call returns B and leaves A, C, B; the next returns C.
            const std::shared_ptr<AdCampaign> campaign = *it;
            selfAdUnitList.erase(it);
            selfAdUnitList.push_back(campaign);
            return campaign;
        }
    }
    return nullptr;
}

bool SelfAd::InterstitialReady(bool isPortrait) {
    // A reference to the member, so setting it below is remembered and later calls skip the scan.
    // Each orientation has its own flag.
    bool& ready = isPortrait ? isPortraitReady : isLandscapeReady;
    if (!ready) {
        for (const auto& campaign : selfAdUnitList) {
            if (campaign->IsInterstitialLoaded(isPortrait)) {
                ready = true;
                break;
            }
        }
    }
    return ready;
}

}  // namespace ads
