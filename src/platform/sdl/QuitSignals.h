#pragma once

#include <csignal>
#include <memory>

#include "platform/sdl/FdWatch.h"

namespace platform {

// Turns SIGINT and SIGTERM into SDL's quit event while alive. SDL's own handlers only note the
// signal for its next look at the event queue, which a loop sleeping until the next event may
// not take for a day; here the handler wakes a thread of its own (which sleeps otherwise), and
// that thread puts the quit event on the queue. The handlers before it come back at the end.
class QuitSignals {
public:
    QuitSignals();
    ~QuitSignals();
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

private:
    struct sigaction previousInt_ {};
    struct sigaction previousTerm_ {};
    bool installed_ = false;
    std::unique_ptr<FdWatch> watch_;
};

}  // namespace platform
