#pragma once

#include <memory>
#include <string>

namespace ads {

// One picture of a self-promotion campaign (an icon or an interstitial picture).
struct SelfAdAsset : std::enable_shared_from_this<SelfAdAsset> {
    // Broadcast with the asset (std::shared_ptr<SelfAdAsset>) when its download finishes.
    static constexpr const char* AD_ASSET_DOWNLOAD_COMPLETED = "AD_ASSET_DOWNLOAD_COMPLETED";

    // Package id of the promoted app.
    std::string id;
    // The remote address until downloaded, then the local file.
    std::string assetUrl;
    int priority = 1;
    bool isLoaded = false;

    // The cached file at once when there is one, else a download.
    void FetchPicture();
    std::string ToString() const;
};

}  // namespace ads
