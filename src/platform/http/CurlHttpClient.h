#pragma once

#include <curl/curl.h>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/Http.h"
#include "platform/http/CurlLibrary.h"

namespace platform {

// HTTP GET through libcurl. Transfers run together on one worker thread, started by the first
// request, which also opens libcurl (`curlFile`); finished ones wait under a lock until Poll hands
// them to their callbacks on the caller's thread. Without libcurl every request fails and Poll
// says so once. Only http and https are allowed, also when following redirects. Requests still
// running when the client is destroyed are abandoned: their callbacks never run.
class CurlHttpClient final : public engine::HttpClient {
public:
    explicit CurlHttpClient(std::string curlFile = kCurlFile);
    ~CurlHttpClient() override;

    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    void Get(const std::string& url, Callback done, double timeoutSeconds = 30.0,
             size_t maxBodyBytes = engine::kMaxHttpBodyBytes) override;
    void Poll() override;
    int Pending() const override;
    // While set, Poll first waits until every request made so far has finished, so that each
    // answer arrives at the first Poll after its request however long the network takes: the
    // frames of a headless run that must repeat.
    void WaitForAnswers(bool wait) { waitForAnswers_ = wait; }

private:
    struct Request {
        uint64_t id;
        std::string url;
        long timeoutMs;
        size_t maxBodyBytes;
    };
    struct Finished {
        uint64_t id;
        engine::HttpResponse response;
    };

    void Run();
    void Finish(uint64_t id, engine::HttpResponse response);

    std::string curlFile_;
    std::mutex mutex_;
    // Set by the worker once libcurl is open, or why it is not.
    const CurlLibrary* curl_ = nullptr;
    CURLM* multi_ = nullptr;
    std::string loadError_;
    // Wakes the worker while no transfer runs.
    std::condition_variable wake_;
    // Wakes a Poll that waits for answers.
    std::condition_variable answered_;
    std::deque<Request> queued_;
    std::vector<Finished> finished_;
    bool stopping_ = false;
    // Touched only on the caller's thread.
    std::unordered_map<uint64_t, Callback> callbacks_;
    uint64_t nextId_ = 1;
    bool loadErrorLogged_ = false;
    bool waitForAnswers_ = false;
    std::thread worker_;
};

}  // namespace platform
