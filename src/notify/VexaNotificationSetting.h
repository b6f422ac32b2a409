#pragma once

#include <string>

namespace notify {

// The game's answer to whether reminders are allowed, and a text to use instead of the built-in
// ones (empty: the built-in ones).
struct VexaNotificationSetting {
    bool on = true;
    std::string nofictionText;
};

}  // namespace notify
