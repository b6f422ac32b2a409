#include "platform/sdl/ClockWatch.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <string>
#include <utility>

#include <poll.h>
#include <sys/eventfd.h>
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
    stop_ = ::eventfd(0, EFD_CLOEXEC);
    if (timer_ < 0 || stop_ < 0 || !Arm()) {
        engine::LogWarning(std::string("the wall clock is not watched: ") + std::strerror(errno));
        return;
    }
    thread_ = std::thread([this] { Run(); });
}

ClockWatch::~ClockWatch() {
    if (thread_.joinable()) {
        const uint64_t one = 1;
        if (::write(stop_, &one, sizeof one) != static_cast<ssize_t>(sizeof one)) {
            engine::LogWarning("the wall clock watch did not hear its stop");
        }
        thread_.join();
    }
    for (const int fd : {timer_, stop_}) {
        if (fd >= 0) {
            ::close(fd);
        }
    }
}

bool ClockWatch::Arm() const {
    itimerspec spec{};
    spec.it_value.tv_sec = std::time(nullptr) + kFarSeconds;
    return ::timerfd_settime(timer_, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &spec, nullptr) == 0;
}

void ClockWatch::Run() {
    for (;;) {
        pollfd fds[2] = {{timer_, POLLIN, 0}, {stop_, POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            return;
        }
        if (fds[1].revents != 0) {
            return;
        }
        uint64_t expirations = 0;
        if (::read(timer_, &expirations, sizeof expirations) < 0 && errno == ECANCELED) {
            onSet_();
        }
        if (!Arm()) {
            return;
        }
    }
}

}  // namespace platform
