/*
 * Fetches text and files one at a time and keeps the files in a size-limited cache folder. The
 * public download calls meet in Download, which queues a task and starts Runner if none is active.
 * Runner sends the front task, waits for the answer and passes it to Finish, which delivers the
 * result, or leaves the task in front for another attempt. taskList holds the order and taskDict
 * the callbacks by address key; a key stays in taskDict exactly as long as its task is queued.
 */
#include "ads/AssetDownloader.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <memory>
#include <system_error>
#include <vector>

#include "engine/Http.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Services.h"
#include "platform/files/Files.h"
#include "util/AdUtils.h"
#include "util/VexaLog.h"

namespace ads {
namespace {

// A prefix test that is case-sensitive: a bare path, an empty string or an upper-case scheme is
// refused.
bool IsHttpUrl(const std::string& url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

struct CachedFile {
    std::filesystem::path path;
    std::filesystem::file_time_type used;
    uintmax_t bytes = 0;
};

// Drops the least recently used files of the cache folder, other than `kept`, until both limits
// hold.
void TrimCache(const std::filesystem::path& folder, const std::filesystem::path& kept) {
    // Filesystem errors go into this code instead of being thrown, so a folder that cannot be
    // opened simply yields no files.
    std::error_code error;
    std::vector<CachedFile> files;
    uintmax_t total = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (!entry.is_regular_file(error)) {
            continue;
        }
        CachedFile file{entry.path(), entry.last_write_time(error), entry.file_size(error)};
        total += file.bytes;
        files.push_back(std::move(file));
    }
    // Oldest first. The write time stands for the last use because GetCachedAssetFilePath renews
    // it on each hit.
    std::sort(files.begin(), files.end(),
              [](const CachedFile& a, const CachedFile& b) { return a.used < b.used; });
    size_t count = files.size();
    for (const CachedFile& file : files) {
        // With the default limits, 201 small files lose just the oldest: the count drops to 200
        // and the next pass stops here.
        if (count <= AssetDownloader::maxCachedFiles && total <= AssetDownloader::maxCacheBytes) {
            break;
        }
        // A file that could not be removed still takes up space, so it stays in both totals and
        // the next oldest is tried.
        if (file.path == kept || !std::filesystem::remove(file.path, error)) {
            continue;
        }
        --count;
        total -= file.bytes;
    }
}

// The most a download reads: a file larger than the whole cache could not be kept.
size_t BodyCap(bool isContent) {
    if (isContent) {
        return engine::kMaxHttpBodyBytes;
    }
    // The minimum keeps the 64-bit cache limit from being cut off by the cast where size_t is
    // narrower.
    return static_cast<size_t>(
        std::min<uintmax_t>(AssetDownloader::maxCacheBytes, std::numeric_limits<size_t>::max()));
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
    if (!platform::Exists(path)) {
        return {};
    }
    // Renewing the time is best effort: if it fails, the path is still returned and the file
    // merely looks older to TrimCache.
    std::error_code ignored;
    std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now(), ignored);
    return path;
}

bool AssetDownloader::IsAssetCached(const std::string& url) {
    return !GetCachedAssetFilePath(url).empty();
}

void AssetDownloader::Download(bool isContent, const std::string& url, float delay, int retry,
                               bool disableCache, Callback callback) {
    // A refused address is only logged; its callback is dropped without a call.
    if (!IsHttpUrl(url)) {
        util::VexaLog::Warning("AssetDownloader: refused to fetch " + engine::QuotedPrefix(url, 200));
        return;
    }
    const std::string key = util::AdUtils::Md5Sum(url);
    // An address already queued or in flight is not requested twice. The new callback joins the
    // waiting ones, and the first caller's kind of result and retry count apply to it.
    if (const auto waiting = taskDict.find(key); waiting != taskDict.end()) {
        waiting->second.push_back(std::move(callback));
        util::VexaLog::Debug("AssetDownloader Task already existed, url: " + url);
        return;
    }
    // The callback is copied here and moved on the next line, so these two statements must keep
    // their order. Finish calls the callbacks held in taskDict.
    taskList.push_back(DownloadTask{url, isContent, callback, delay, retry, key, disableCache});
    taskDict[key].push_back(std::move(callback));
    if (!isRunning) {
        node()->StartTask(Runner());
    }
}

engine::Task AssetDownloader::Runner() {
    // Stays true while Finish runs callbacks, so a download requested from inside one only joins
    // the queue, and the loop picks it up.
    isRunning = true;
    while (!taskList.empty()) {
        // The first task goes out, its answer is delivered or it runs again.
        currentTask = taskList.front();
        // currentTask is a copy of the front entry, because Finish erases that entry and still
        // needs its key afterwards.
        pending_ = Request(currentTask.url, BodyCap(currentTask.isContent));
        // Only `this` is captured: g++ 12 releases the init-captures of a lambda in a co_await
        // operand twice.
        co_await engine::WaitUntil([this] { return pending_->done; });
        Finish(pending_->response);
    }
    isRunning = false;
}

bool AssetDownloader::Keep(const std::string& path, const std::vector<uint8_t>& body) {
    if (!util::AdUtils::CreateFile(path, body)) {
        return false;
    }
    // The new file is named as the one to keep, since with equal write times it could otherwise be
    // sorted among the oldest and removed at once.
    TrimCache(std::filesystem::path(path).parent_path(), path);
    return true;
}

std::shared_ptr<DownloadAnswer> AssetDownloader::Request(const std::string& url, size_t maxBodyBytes) {
    auto answer = std::make_shared<DownloadAnswer>();
    // Without a client the answer is marked done immediately, so that Runner's wait ends and
    // Finish sees the error.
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
        requestTimeoutSeconds, maxBodyBytes);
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
        // A file that cannot be stored counts as a failed download and uses up attempts in the
        // same way.
        delivered = Keep(result, response.body);
    }
    // A failure stays first in the queue while attempts remain.
    if (!delivered && taskList.front().retry > 0) {
        // Counts down in the queue entry, not in currentTask, which Runner copies afresh. With
        // retry 3 the address is requested up to four times, and later tasks wait meanwhile.
        --taskList.front().retry;
        return;
    }
    taskList.erase(taskList.begin());
    // Task and callbacks leave both containers before any callback runs, so a callback may request
    // the same address again and gets a new task.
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
