#pragma once

#include <functional>
#include <string>
#include <thread>

namespace platform {

// A thread that sleeps in poll on one file descriptor and calls `onReady` each time it can be
// read, until it is destroyed or `onReady` answers false. It never wakes otherwise. Without a
// stop descriptor it says so once, naming `what`, and watches nothing.
class FdWatch {
public:
    FdWatch(int fd, std::function<bool()> onReady, std::string what);
    ~FdWatch();
    FdWatch(const FdWatch&) = delete;
    FdWatch& operator=(const FdWatch&) = delete;

private:
    void Run();

    int fd_;
    std::function<bool()> onReady_;
    std::string what_;
    int stop_ = -1;
    std::thread thread_;
};

}  // namespace platform
