#pragma once

#include <functional>
#include <memory>

#include "platform/sdl/FdWatch.h"

namespace platform {

// Tells when the system's wall clock is set (by hand, by time sync, or on waking from sleep)
// without waking the process otherwise: a thread sleeps on a far timer of the wall clock that
// the kernel cancels when that clock is set. `onSet` runs on that thread. Without such a timer
// it says so once and tells nothing.
class ClockWatch {
public:
    explicit ClockWatch(std::function<void()> onSet);
    ~ClockWatch();
    ClockWatch(const ClockWatch&) = delete;
    ClockWatch& operator=(const ClockWatch&) = delete;

private:
    bool Arm() const;
    bool Heard();

    std::function<void()> onSet_;
    int timer_ = -1;
    std::unique_ptr<FdWatch> watch_;
};

}  // namespace platform
