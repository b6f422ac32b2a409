#include "platform/http/CurlHttpClient.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <mutex>
#include <utility>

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
    std::vector<uint8_t> body;
    bool tooLarge = false;
    char error[CURL_ERROR_SIZE] = {};
};

size_t AppendBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    if (transfer->body.size() + bytes > CurlHttpClient::kMaxBodyBytes) {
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

CURL* StartTransfer(const std::string& url, long timeoutMs, Transfer& transfer) {
    CURL* easy = curl_easy_init();
    if (easy == nullptr) {
        return nullptr;
    }
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, kAllowedSchemes);
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, kAllowedSchemes);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "klondike");
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.error);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, AppendBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    return easy;
}

engine::HttpResponse Outcome(CURL* easy, CURLcode result, Transfer& transfer) {
    engine::HttpResponse response;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.status);
    response.body = std::move(transfer.body);
    if (transfer.tooLarge) {
        response.error = "response larger than " + std::to_string(CurlHttpClient::kMaxBodyBytes) + " bytes";
    } else if (result != CURLE_OK) {
        response.error = transfer.error[0] != '\0' ? transfer.error : curl_easy_strerror(result);
    } else if (response.status < 200 || response.status > 299) {
        response.error = "HTTP status " + std::to_string(response.status);
    } else {
        response.ok = true;
    }
    return response;
}

}  // namespace

CurlHttpClient::CurlHttpClient() {
    static std::once_flag initialised;
    std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi_ = curl_multi_init();
    worker_ = std::thread([this] { Run(); });
}

CurlHttpClient::~CurlHttpClient() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    curl_multi_wakeup(multi_);
    worker_.join();
    curl_multi_cleanup(multi_);
}

void CurlHttpClient::Get(const std::string& url, Callback done, double timeoutSeconds) {
    const uint64_t id = nextId_++;
    callbacks_.emplace(id, std::move(done));
    if (!HasAllowedScheme(url)) {
        engine::HttpResponse refused;
        refused.error = "only http and https addresses are allowed: " + url;
        Finish(id, std::move(refused));
        return;
    }
    const long timeoutMs = std::max(1L, std::lround(timeoutSeconds * 1000.0));
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queued_.push_back({id, url, timeoutMs});
    }
    wake_.notify_one();
    curl_multi_wakeup(multi_);
}

void CurlHttpClient::Poll() {
    std::vector<Finished> finished;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        finished.swap(finished_);
    }
    for (Finished& item : finished) {
        auto it = callbacks_.find(item.id);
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
    std::lock_guard<std::mutex> lock(mutex_);
    finished_.push_back({id, std::move(response)});
}

void CurlHttpClient::Run() {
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
            auto transfer = std::make_unique<Transfer>();
            transfer->id = request.id;
            CURL* easy = StartTransfer(request.url, request.timeoutMs, *transfer);
            if (easy == nullptr || curl_multi_add_handle(multi_, easy) != CURLM_OK) {
                curl_easy_cleanup(easy);
                engine::HttpResponse failed;
                failed.error = "cannot start a transfer for " + request.url;
                Finish(request.id, std::move(failed));
                continue;
            }
            running.emplace(easy, std::move(transfer));
        }

        int active = 0;
        curl_multi_perform(multi_, &active);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
            if (message->msg != CURLMSG_DONE) {
                continue;
            }
            CURL* easy = message->easy_handle;
            auto it = running.find(easy);
            engine::HttpResponse response = Outcome(easy, message->data.result, *it->second);
            const uint64_t id = it->second->id;
            curl_multi_remove_handle(multi_, easy);
            curl_easy_cleanup(easy);
            running.erase(it);
            Finish(id, std::move(response));
        }
        if (!running.empty()) {
            curl_multi_poll(multi_, nullptr, 0, kTransferWaitMs, nullptr);
        }
    }
    for (auto& [easy, transfer] : running) {
        curl_multi_remove_handle(multi_, easy);
        curl_easy_cleanup(easy);
    }
}

}  // namespace platform
