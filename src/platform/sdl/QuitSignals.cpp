/*
 * Passes SIGINT and SIGTERM from a signal handler to SDL's event queue through an eventfd. The
 * handler only adds to the counter; the watch callback reads it and pushes the quit event, because
 * SDL_PushEvent is not async-signal-safe. The descriptor outlives the QuitSignals object that made
 * it, and a later one uses it again.
 */
#include "platform/sdl/QuitSignals.h"

#include <SDL.h>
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
    // write may change errno, which the interrupted code could be about to read.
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
    if (gSignalled < 0) {
        engine::LogWarning(std::string("quit signals are left to SDL: ") + std::strerror(errno));
        return;
    }
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    installed_ = ::sigaction(SIGINT, &action, &previousInt_) == 0 &&
                 ::sigaction(SIGTERM, &action, &previousTerm_) == 0;
    watch_ = std::make_unique<FdWatch>(
        gSignalled,
        [] {
            uint64_t count = 0;
            // Reading resets the counter, so signals that arrived together become one quit event.
            if (::read(gSignalled, &count, sizeof count) > 0) {
                SDL_Event e{};
                e.type = SDL_QUIT;
                SDL_PushEvent(&e);
            }
            return true;
        },
        "the quit signal");
}

QuitSignals::~QuitSignals() {
    if (installed_) {
        ::sigaction(SIGINT, &previousInt_, nullptr);
        ::sigaction(SIGTERM, &previousTerm_, nullptr);
    }
}

}  // namespace platform
