/*
 * Gets one picture from the cache or the downloader, then switches its address to the local file
 * and marks it loaded.
 */
#include "ads/SelfAdAsset.h"

#include "ads/AssetDownloader.h"
#include "engine/Engine.h"

namespace ads {
namespace {

constexpr float kPictureDelay = 2.5f;
constexpr int kPictureRetries = 1;

}  // namespace

void SelfAdAsset::FetchPicture() {
    const std::string cached = AssetDownloader::GetCachedAssetFilePath(assetUrl);
    if (!cached.empty()) {
        // The remote address is lost here, so FetchPicture is meant to be called once per asset.
        assetUrl = cached;
        isLoaded = true;
        return;
    }
    // A weak pointer, so a queued download does not keep a discarded asset alive.
    std::weak_ptr<SelfAdAsset> weak = weak_from_this();
    AssetDownloader::Instance()->DownloadFile(
        assetUrl, kPictureDelay, kPictureRetries, [weak](const std::string& path) {
            const auto asset = weak.lock();
            if (!asset) {
                return;
            }
            // Path and flag are set before the broadcast, so listeners find the asset ready. A
            // cache hit above sends no broadcast.
            asset->assetUrl = path;
            asset->isLoaded = true;
            if (engine::Engine* running = engine::Engine::Current()) {
                running->bus().Broadcast(AD_ASSET_DOWNLOAD_COMPLETED, asset);
            }
        });
}

std::string SelfAdAsset::ToString() const {
    return id + ", assetUrl: " + assetUrl + ", isLoaded: " + (isLoaded ? "True" : "False") +
           ", priority: " + std::to_string(priority);
}

}  // namespace ads
