#pragma once

#include <functional>
#include <utility>

namespace ui {

// An action without arguments, and one with a boolean.
using Callback = std::function<void()>;
using BoolCallback = std::function<void(bool)>;

// Runs a one-shot callback and leaves it empty. It is cleared before it runs, so a callback
// that shows or closes its own view again cannot run itself twice.
inline void RunOnce(Callback& callback) {
    if (Callback run = std::exchange(callback, nullptr)) {
        run();
    }
}

}  // namespace ui
