#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

namespace platform::adnet {

// The client's own thread: runs posted work after a delay in real seconds, in due order (work
// due at the same moment runs in posting order). Callers of the client hear from this thread.
class AdNetWorker {
public:
    AdNetWorker();
    ~AdNetWorker();
    AdNetWorker(const AdNetWorker&) = delete;
    AdNetWorker& operator=(const AdNetWorker&) = delete;

    void Post(double delaySeconds, std::function<void()> work);
    // Drops work not yet started and waits for the running piece to finish.
    void Cancel();
    // Waits until no work is queued or running (work posted meanwhile included); false when some
    // is still left after `timeout`. Not on the worker thread.
    bool WaitIdle(std::chrono::milliseconds timeout);
    // How many pieces of work have been posted so far.
    uint64_t PostedCount();
    bool OnWorkerThread() const { return std::this_thread::get_id() == thread_.get_id(); }

private:
    using Clock = std::chrono::steady_clock;
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::multimap<std::pair<Clock::time_point, uint64_t>, std::function<void()>> queue_;
    uint64_t sequence_ = 0;
    bool busy_ = false;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace platform::adnet
