/*
 * Arms a kernel timer that is cancelled when the wall clock is set, and has an FdWatch thread turn
 * the cancellation into a call of onSet and arm the timer again.
 */
#include "platform/sdl/ClockWatch.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <string>
#include <utility>

#include <sys/timerfd.h>
#include <unistd.h>

#include "engine/Log.h"

namespace platform {

namespace {
// Far enough that it never falls due; it is only there to be cancelled.
constexpr std::time_t kFarSeconds = 10L * 365 * 24 * 3600;
}  // namespace

ClockWatch::ClockWatch(std::function<void()> onSet) : onSet_(std::move(onSet)) {
    timer_ = ::timerfd_create(CLOCK_REALTIME, TFD_CLOEXEC);
    if (timer_ < 0 || !Arm()) {
        engine::LogWarning(std::string("the wall clock is not watched: ") + std::strerror(errno));
        return;
    }
    watch_ = std::make_unique<FdWatch>(
        timer_, [this] { return Heard(); }, "the wall clock");
}

ClockWatch::~ClockWatch() {
    // Joins the thread before the descriptor it polls is closed.
    watch_.reset();
    if (timer_ >= 0) {
        ::close(timer_);
    }
}

bool ClockWatch::Arm() const {
    itimerspec spec{};
    // The expiry is an absolute time, so each arming works it out from the clock as it stands
    // then.
    spec.it_value.tv_sec = std::time(nullptr) + kFarSeconds;
    return ::timerfd_settime(timer_, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &spec, nullptr) == 0;
}

bool ClockWatch::Heard() {
    uint64_t expirations = 0;
    // A set clock makes the read fail with ECANCELED; a plain expiry reads normally and reports
    // nothing.
    if (::read(timer_, &expirations, sizeof expirations) < 0 && errno == ECANCELED) {
        onSet_();
    }
    return Arm();
}

}  // namespace platform
