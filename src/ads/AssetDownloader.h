#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/Singleton.h"
#include "engine/Http.h"
#include "engine/Task.h"

namespace ads {

// Where the answer of one request lands; shared with the client's callback, which may outlive
// the runner when the holder goes away first.
struct DownloadAnswer {
    bool done = false;
    engine::HttpResponse response;
};

// One queued download.
struct DownloadTask {
    std::string url;
    // true: deliver the body as text; false: store it in the cache and deliver the path.
    bool isContent = true;
    std::function<void(const std::string&)> callback;
    // Accepted from callers; downloads start as soon as the queue reaches them.
    float delay = 0;
    // Further attempts allowed after a failure.
    int retry = 0;
    // MD5 of the address: the task's key and its cache file name.
    std::string hashKey;
    bool disableCache = false;
};

// A serial download queue for the self-promotion list and pictures. Files are stored in the
// cache folder under the MD5 of their address, so a name from the server never becomes a path,
// and a file kept there is not fetched again. The cache holds at most maxCachedFiles files and
// maxCacheBytes bytes: beyond either, the least recently used files go (a file larger than the
// whole cache is not read past that size, and not kept). Only http and https addresses are
// fetched. Callbacks of a task that fails after its last attempt are dropped.
class AssetDownloader : public data::Singleton<AssetDownloader> {
public:
    using Callback = std::function<void(const std::string&)>;

    // The cache inside the persistent folder.
    static constexpr const char* kCacheFolder = "ad_assets";
    // The cache's limits.
    static inline size_t maxCachedFiles = 200;
    static inline uintmax_t maxCacheBytes = 64ull << 20;
    // How long one request may take before it counts as failed.
    static inline double requestTimeoutSeconds = 20;

    void DownloadContent(const std::string& url, float delay, int retry, Callback callback);
    void DownloadFile(const std::string& url, float delay, int retry, Callback callback);
    void DownloadFileDisableCache(const std::string& url, float delay, int retry, Callback callback);
    // The cache path when the file is there, else empty; the file counts as used now.
    static std::string GetCachedAssetFilePath(const std::string& url);
    static bool IsAssetCached(const std::string& url);
    static std::string CachePath(const std::string& url);

    std::vector<DownloadTask> taskList;
    std::map<std::string, std::vector<Callback>> taskDict;
    bool isRunning = false;
    DownloadTask currentTask;

private:
    void Download(bool isContent, const std::string& url, float delay, int retry, bool disableCache,
                  Callback callback);
    engine::Task Runner();
    static std::shared_ptr<DownloadAnswer> Request(const std::string& url, size_t maxBodyBytes);
    // Stores a downloaded file and trims the cache to its limits; false when it is not kept.
    static bool Keep(const std::string& path, const std::vector<uint8_t>& body);
    void Finish(const engine::HttpResponse& response);

    std::shared_ptr<DownloadAnswer> pending_;
};

}  // namespace ads
