#include "platform/sdl/QuitSignals.h"

#include <SDL.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/Log.h"

namespace platform {
namespace {

// Written by the signal handler (write is safe there), read by the thread.
int gSignalled = -1;

void OnQuitSignal(int /*signal*/) {
    const int saved = errno;
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(gSignalled, &one, sizeof one);
    errno = saved;
}

}  // namespace

QuitSignals::QuitSignals() {
    if (gSignalled < 0) {
        gSignalled = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    }
    stop_ = ::eventfd(0, EFD_CLOEXEC);
    if (gSignalled < 0 || stop_ < 0) {
        engine::LogWarning(std::string("quit signals are left to SDL: ") + std::strerror(errno));
        return;
    }
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    installed_ = ::sigaction(SIGINT, &action, &previousInt_) == 0 &&
                 ::sigaction(SIGTERM, &action, &previousTerm_) == 0;
    thread_ = std::thread([this] { Run(); });
}

QuitSignals::~QuitSignals() {
    if (installed_) {
        ::sigaction(SIGINT, &previousInt_, nullptr);
        ::sigaction(SIGTERM, &previousTerm_, nullptr);
    }
    if (thread_.joinable()) {
        const uint64_t one = 1;
        if (::write(stop_, &one, sizeof one) != static_cast<ssize_t>(sizeof one)) {
            engine::LogWarning("the quit signal watch did not hear its stop");
        }
        thread_.join();
    }
    if (stop_ >= 0) {
        ::close(stop_);
    }
}

void QuitSignals::Run() {
    for (;;) {
        pollfd fds[2] = {{gSignalled, POLLIN, 0}, {stop_, POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            return;
        }
        if (fds[1].revents != 0) {
            return;
        }
        uint64_t count = 0;
        if (::read(gSignalled, &count, sizeof count) > 0) {
            SDL_Event e{};
            e.type = SDL_QUIT;
            SDL_PushEvent(&e);
        }
    }
}

}  // namespace platform
