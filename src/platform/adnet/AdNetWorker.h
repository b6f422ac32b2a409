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
// On a clock of the caller's (a headless run's virtual clock) the work falls due on that clock
// and runs only in RunDue, on the thread that calls it.
class AdNetWorker {
public:
    AdNetWorker();
    ~AdNetWorker();
    AdNetWorker(const AdNetWorker&) = delete;
    AdNetWorker& operator=(const AdNetWorker&) = delete;

    void Post(double delaySeconds, std::function<void()> work);
    // Drops work not yet started and waits for the running piece to finish (unless that piece
    // is the caller).
    void Cancel();
    // Waits until no work is queued or running (work posted meanwhile included); false when some
    // is still left after `timeout`. Not on the worker thread.
    bool WaitIdle(std::chrono::milliseconds timeout);
    // How many pieces of work have been posted so far.
    uint64_t PostedCount();

    // From now on work falls due on `clock` (seconds) and runs in RunDue; an empty clock gives it
    // back to the thread and real seconds. Work already queued keeps the delay it has left.
    void UseClock(std::function<double()> clock);
    // Runs the work due on the clock given to UseClock, in due order, including work that it
    // posts and that is due at once.
    void RunDue();
    // Seconds on the clock that work falls due on.
    double Now();

private:
    double NowLocked() const;
    void RunFront(std::unique_lock<std::mutex>& hold);
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::function<double()> clock_;
    std::multimap<std::pair<double, uint64_t>, std::function<void()>> queue_;
    uint64_t sequence_ = 0;
    bool busy_ = false;
    std::thread::id runner_;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace platform::adnet
