#pragma once

#include <string_view>
#include <utility>

namespace engine {

// Logs the exception being handled as "<what> failed: <message>". Call it only inside a catch.
void LogCurrentException(std::string_view what);

// Runs a piece of game code (a callback, a listener, a wait's test); an exception it throws is
// logged and goes no further, so one faulty callback does not end the frame. False when it threw.
template <typename Fn>
bool RunGuarded(std::string_view what, Fn&& fn) {
    try {
        std::forward<Fn>(fn)();
        return true;
    } catch (...) {
        LogCurrentException(what);
    }
    return false;
}

}  // namespace engine
