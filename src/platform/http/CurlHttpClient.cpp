/*
 * Runs HTTP GETs on one worker thread through curl's multi interface. Get stores the callback and
 * queues a request, the worker carries it out, and Poll runs the callback on the caller's thread;
 * an id ties the three together. mutex_ guards the queue, the results, the stop flag and the curl
 * pointers. callbacks_ has no lock because the worker does not touch it, so Get, Poll and Pending
 * belong on one thread.
 */
#include "platform/http/CurlHttpClient.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <mutex>
#include <utility>

#include "engine/Log.h"

namespace platform {
namespace {

constexpr const char* kAllowedSchemes = "http,https";
constexpr long kMaxRedirects = 10;
// Longest wait inside curl while transfers run (curl shortens it for its own timeouts); with
// none running the worker sleeps until Get or the destructor wakes it.
constexpr int kTransferWaitMs = 1000;

// One transfer in progress on the worker thread.
struct Transfer {
    uint64_t id = 0;
    size_t maxBodyBytes = 0;
    std::vector<uint8_t> body;
    bool tooLarge = false;
    char error[CURL_ERROR_SIZE] = {};
};

// Curl's write callback, run on the worker inside multiPerform. The body never exceeds its limit,
// so the subtraction cannot wrap: with a limit of 100 and 90 bytes held, a chunk of 10 still fits
// and one of 11 is refused whole.
size_t AppendBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    // Returning fewer bytes than given makes curl abort the transfer.
    if (bytes > transfer->maxBodyBytes - transfer->body.size()) {
        transfer->tooLarge = true;
        return 0;
    }
    transfer->body.insert(transfer->body.end(), data, data + bytes);
    return bytes;
}

bool HasAllowedScheme(const std::string& url) {
    const size_t colon = url.find("://");
    if (colon == std::string::npos) {
        return false;
    }
    std::string scheme = url.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return scheme == "http" || scheme == "https";
}

// Returns null if curl gives no handle. Curl keeps the addresses of `transfer` and its error
// buffer, so the Transfer must stay in place until the handle is cleaned up.
CURL* StartTransfer(const CurlLibrary& curl, const std::string& url, long timeoutMs, Transfer& transfer) {
    CURL* easy = curl.easyInit();
    if (easy == nullptr) {
        return nullptr;
    }
    curl.easySetopt(easy, CURLOPT_URL, url.c_str());
    curl.easySetopt(easy, CURLOPT_PROTOCOLS_STR, kAllowedSchemes);
    curl.easySetopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, kAllowedSchemes);
    curl.easySetopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl.easySetopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl.easySetopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl.easySetopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl.easySetopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl.easySetopt(easy, CURLOPT_USERAGENT, "klondike");
    curl.easySetopt(easy, CURLOPT_ERRORBUFFER, transfer.error);
    curl.easySetopt(easy, CURLOPT_WRITEFUNCTION, AppendBody);
    curl.easySetopt(easy, CURLOPT_WRITEDATA, &transfer);
    return easy;
}

// Picks the most telling error first: an oversized body also ends in a curl error, while a 404
// ends in CURLE_OK. The body received so far is handed over on failure too.
engine::HttpResponse Outcome(const CurlLibrary& curl, CURL* easy, CURLcode result, Transfer& transfer) {
    engine::HttpResponse response;
    curl.easyGetinfo(easy, CURLINFO_RESPONSE_CODE, &response.status);
    response.body = std::move(transfer.body);
    if (transfer.tooLarge) {
        response.error = "response larger than " + std::to_string(transfer.maxBodyBytes) + " bytes";
    } else if (result != CURLE_OK) {
        response.error = transfer.error[0] != '\0' ? transfer.error : curl.easyStrerror(result);
    } else if (response.status < 200 || response.status > 299) {
        response.error = "HTTP status " + std::to_string(response.status);
    } else {
        response.ok = true;
    }
    return response;
}

}  // namespace

CurlHttpClient::CurlHttpClient(std::string curlFile) : curlFile_(std::move(curlFile)) {}

// Sets the flag under the lock, then wakes the worker in both places it may sleep: wake_ while
// idle, multiPoll while transfers run. The multi handle is freed only after the join, since the
// worker uses it until it ends.
CurlHttpClient::~CurlHttpClient() {
    if (!worker_.joinable()) {
        return;
    }
    CURLM* multi = nullptr;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        multi = multi_;
    }
    wake_.notify_one();
    if (multi) {
        curl_->multiWakeup(multi);
    }
    worker_.join();
    if (multi_) {
        curl_->multiCleanup(multi_);
    }
}

// Stores the callback before anything can fail, so a refused address is reported by the next Poll
// like other failures and `done` does not run inside Get.
void CurlHttpClient::Get(const std::string& url, Callback done, double timeoutSeconds, size_t maxBodyBytes) {
    const uint64_t id = nextId_++;
    callbacks_.emplace(id, std::move(done));
    if (!HasAllowedScheme(url)) {
        engine::HttpResponse refused;
        refused.error = "only http and https addresses are allowed: " + url;
        Finish(id, std::move(refused));
        return;
    }
    // At least 1 ms, because curl takes 0 as no timeout: 0.0004 s rounds to 0 and becomes 1.
    const long timeoutMs = std::max(1L, std::lround(timeoutSeconds * 1000.0));
    if (!worker_.joinable()) {
        worker_ = std::thread([this] { Run(); });
    }
    CURLM* multi = nullptr;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queued_.push_back({id, url, timeoutMs, maxBodyBytes});
        multi = multi_;
    }
    wake_.notify_one();
    // Before libcurl is open the worker has not started waiting in it.
    if (multi) {
        curl_->multiWakeup(multi);
    }
}

void CurlHttpClient::Poll() {
    std::vector<Finished> finished;
    std::string loadError;
    {
        std::unique_lock<std::mutex> lock(mutex_);
        if (waitForAnswers_) {
            // callbacks_ holds the requests not yet delivered, so the counts meet once all of them
            // have finished; with none pending the wait ends at once.
            answered_.wait(lock, [this] { return finished_.size() >= callbacks_.size(); });
        }
        // Taken out under the lock, so that the callbacks run without it and may call Get.
        finished.swap(finished_);
        loadError = loadError_;
    }
    // In the order asked, not the order the transfers happened to end in.
    std::sort(finished.begin(), finished.end(),
              [](const Finished& a, const Finished& b) { return a.id < b.id; });
    if (!loadError.empty() && !loadErrorLogged_) {
        loadErrorLogged_ = true;
        engine::LogWarning("no HTTP library, requests fail: " + loadError);
    }
    for (Finished& item : finished) {
        auto it = callbacks_.find(item.id);
        // Moved out and erased before the call: a callback that calls Get may rehash the map and
        // invalidate `it`.
        Callback done = std::move(it->second);
        callbacks_.erase(it);
        if (done) {
            done(item.response);
        }
    }
}

int CurlHttpClient::Pending() const {
    return static_cast<int>(callbacks_.size());
}

void CurlHttpClient::Finish(uint64_t id, engine::HttpResponse response) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        finished_.push_back({id, std::move(response)});
    }
    answered_.notify_all();
}

// The worker's loop: take new requests, start them, let curl advance them together, collect those
// that ended, then sleep. Without libcurl it keeps running, to fail each request.
void CurlHttpClient::Run() {
    std::string loadError;
    const CurlLibrary* curl = LoadCurl(curlFile_, loadError);
    CURLM* multi = curl ? curl->multiInit() : nullptr;
    if (curl && !multi) {
        loadError = "curl_multi_init failed";
    }
    {
        // Published together, so a caller that reads a non-null multi_ under the lock can use
        // curl_ as well.
        std::lock_guard<std::mutex> lock(mutex_);
        curl_ = curl;
        multi_ = multi;
        loadError_ = loadError;
    }
    std::unordered_map<CURL*, std::unique_ptr<Transfer>> running;
    for (;;) {
        std::deque<Request> incoming;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            if (running.empty()) {
                wake_.wait(lock, [this] { return stopping_ || !queued_.empty(); });
            }
            if (stopping_) {
                break;
            }
            incoming.swap(queued_);
        }
        for (const Request& request : incoming) {
            if (!multi) {
                engine::HttpResponse failed;
                failed.error = "no HTTP library (" + loadError + ")";
                Finish(request.id, std::move(failed));
                continue;
            }
            // On the heap, so the addresses given to curl stay valid when the pointer moves into
            // the map.
            auto transfer = std::make_unique<Transfer>();
            transfer->id = request.id;
            transfer->maxBodyBytes = request.maxBodyBytes;
            CURL* easy = StartTransfer(*curl, request.url, request.timeoutMs, *transfer);
            if (easy == nullptr || curl->multiAddHandle(multi, easy) != CURLM_OK) {
                curl->easyCleanup(easy);
                engine::HttpResponse failed;
                failed.error = "cannot start a transfer for " + request.url;
                Finish(request.id, std::move(failed));
                continue;
            }
            running.emplace(easy, std::move(transfer));
        }
        if (running.empty()) {
            continue;
        }

        int active = 0;
        curl->multiPerform(multi, &active);
        int left = 0;
        while (CURLMsg* message = curl->multiInfoRead(multi, &left)) {
            if (message->msg != CURLMSG_DONE) {
                continue;
            }
            CURL* easy = message->easy_handle;
            auto it = running.find(easy);
            // Read before the handle is removed, since the message does not outlive that; `id` is
            // copied before erase frees the Transfer.
            engine::HttpResponse response = Outcome(*curl, easy, message->data.result, *it->second);
            const uint64_t id = it->second->id;
            curl->multiRemoveHandle(multi, easy);
            curl->easyCleanup(easy);
            running.erase(it);
            Finish(id, std::move(response));
        }
        if (!running.empty()) {
            curl->multiPoll(multi, nullptr, 0, kTransferWaitMs, nullptr);
        }
    }
    // Reached on stopping. The easy handles must leave the multi handle before the destructor
    // cleans that up.
    for (auto& [easy, transfer] : running) {
        curl->multiRemoveHandle(multi, easy);
        curl->easyCleanup(easy);
    }
}

}  // namespace platform
