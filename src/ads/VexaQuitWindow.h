#pragma once

#include "ui/UIFloatDialog.h"

namespace engine {
class Button;
}

namespace ads {

// The plain quit dialog of the back key: exit sends the app to the background (the process
// keeps running), cancel only closes.
class VexaQuitWindow : public ui::UIFloatDialog {
public:
    static constexpr const char* kTemplate = "VexaQuitWindow";

    engine::Button* mBtnExit = nullptr;
    engine::Button* mBtnCancel = nullptr;

    void Exit();
    void Cancel();

    void Awake() override;
};

}  // namespace ads
