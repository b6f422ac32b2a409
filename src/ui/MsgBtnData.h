#pragma once

#include <cstdint>
#include <string>

#include "engine/Math.h"
#include "ui/Callback.h"

namespace ui {

// One button of the message box.
struct MsgBtnData {
    int32_t id = 0;
    std::string text;
    engine::Color textColor{1, 1, 1, 1};
    engine::Color bgColor{0, 0, 0, 1};
    int32_t textSize = 35;
    Callback callback;

    // Runs the callback when there is one.
    void SefeCallback() const {
        if (callback) {
            callback();
        }
    }
};

}  // namespace ui
