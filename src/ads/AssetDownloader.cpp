#include "ads/AssetDownloader.h"

#include <memory>

#include "engine/Http.h"
#include "engine/Resources.h"
#include "engine/Services.h"
#include "platform/files/Files.h"
#include "util/AdUtils.h"
#include "util/VexaLog.h"

namespace ads {
namespace {

bool IsHttpUrl(const std::string& url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

}  // namespace

void AssetDownloader::DownloadContent(const std::string& url, float delay, int retry, Callback callback) {
    Download(true, url, delay, retry, false, std::move(callback));
}

void AssetDownloader::DownloadFile(const std::string& url, float delay, int retry, Callback callback) {
    Download(false, url, delay, retry, false, std::move(callback));
}

void AssetDownloader::DownloadFileDisableCache(const std::string& url, float delay, int retry,
                                               Callback callback) {
    Download(false, url, delay, retry, true, std::move(callback));
}

std::string AssetDownloader::CachePath(const std::string& url) {
    return engine::GetResources().PersistentPath(std::string(kCacheFolder) + "/" +
                                                 util::AdUtils::Md5Sum(url));
}

std::string AssetDownloader::GetCachedAssetFilePath(const std::string& url) {
    const std::string path = CachePath(url);
    return platform::Exists(path) ? path : std::string();
}

bool AssetDownloader::IsAssetCached(const std::string& url) {
    return !GetCachedAssetFilePath(url).empty();
}

void AssetDownloader::Download(bool isContent, const std::string& url, float delay, int retry,
                               bool disableCache, Callback callback) {
    if (!IsHttpUrl(url)) {
        util::VexaLog::Warning("AssetDownloader: refused to fetch '" + url + "'");
        return;
    }
    const std::string key = util::AdUtils::Md5Sum(url);
    if (const auto waiting = taskDict.find(key); waiting != taskDict.end()) {
        waiting->second.push_back(std::move(callback));
        util::VexaLog::Debug("AssetDownloader Task already existed, url: " + url);
        return;
    }
    taskList.push_back(DownloadTask{url, isContent, callback, delay, retry, key, disableCache});
    taskDict[key].push_back(std::move(callback));
    if (!isRunning) {
        node()->StartTask(Runner());
    }
}

engine::Task AssetDownloader::Runner() {
    isRunning = true;
    while (!taskList.empty()) {
        // The first task goes out, its answer is delivered or it runs again.
        currentTask = taskList.front();
        pending_ = Request(currentTask.url);
        // Only `this` is captured: g++ 12 releases the init-captures of a lambda in a co_await
        // operand twice.
        co_await engine::WaitUntil([this] { return pending_->done; });
        Finish(pending_->response);
    }
    isRunning = false;
}

std::shared_ptr<DownloadAnswer> AssetDownloader::Request(const std::string& url) {
    auto answer = std::make_shared<DownloadAnswer>();
    engine::HttpClient* http = engine::GetServices().http;
    if (!http) {
        answer->response.error = "no HTTP client";
        answer->done = true;
        return answer;
    }
    http->Get(
        url,
        [answer](const engine::HttpResponse& response) {
            answer->response = response;
            answer->done = true;
        },
        requestTimeoutSeconds);
    return answer;
}

void AssetDownloader::Finish(const engine::HttpResponse& response) {
    if (!response.ok) {
        util::VexaLog::Warning("AssetDownloader: " + (response.error.empty()
                                                          ? "HTTP " + std::to_string(response.status)
                                                          : response.error));
    }
    std::string result;
    bool delivered = response.ok;
    if (delivered && currentTask.isContent) {
        result = response.Text();
    } else if (delivered) {
        result = CachePath(currentTask.url);
        delivered = util::AdUtils::CreateFile(result, response.body);
    }
    // A failure stays first in the queue while attempts remain.
    if (!delivered && taskList.front().retry > 0) {
        --taskList.front().retry;
        return;
    }
    taskList.erase(taskList.begin());
    const auto waiting = taskDict.extract(currentTask.hashKey);
    if (delivered && waiting) {
        for (const Callback& callback : waiting.mapped()) {
            if (callback) {
                callback(result);
            }
        }
    }
}

}  // namespace ads
