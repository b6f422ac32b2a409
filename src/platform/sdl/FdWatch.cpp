/*
 * Sleeps in poll on two descriptors, the watched one and an eventfd of its own, through which the
 * destructor ends the thread.
 */
#include "platform/sdl/FdWatch.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <utility>

#include "engine/Log.h"

namespace platform {

FdWatch::FdWatch(int fd, std::function<bool()> onReady, std::string what)
    : fd_(fd), onReady_(std::move(onReady)), what_(std::move(what)) {
    stop_ = ::eventfd(0, EFD_CLOEXEC);
    if (stop_ < 0) {
        engine::LogWarning(what_ + " is not watched: " + std::strerror(errno));
        return;
    }
    thread_ = std::thread([this] { Run(); });
}

// Once the join returns, onReady_ runs no more, so what it uses can then be freed. It must not be
// called from inside onReady_. `fd_` is left open for its owner to close.
FdWatch::~FdWatch() {
    if (thread_.joinable()) {
        const uint64_t one = 1;
        if (::write(stop_, &one, sizeof one) != static_cast<ssize_t>(sizeof one)) {
            engine::LogWarning(what_ + " watch did not hear its stop");
        }
        thread_.join();
    }
    if (stop_ >= 0) {
        ::close(stop_);
    }
}

void FdWatch::Run() {
    for (;;) {
        pollfd fds[2] = {{fd_, POLLIN, 0}, {stop_, POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            return;
        }
        // The stop is looked at first, so when both are ready onReady_ is not called again.
        if (fds[1].revents != 0 || !onReady_()) {
            return;
        }
    }
}

}  // namespace platform
