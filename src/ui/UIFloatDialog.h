#pragma once

#include <string>
#include <vector>

#include "ui/UIDialog.h"

namespace engine {
class Button;
}

namespace ui {

// A floating dialog: it opens above the current top dialog, moves to the end of its layer, and
// is destroyed when it closes (hidden instead when `keepAfterClose`). The buttons named in
// "closeButtons" close it with animation:
//   {"type": "UIFloatDialog", "anims": ["Panel"], "closeButtons": ["mBtnClose"]}
class UIFloatDialog : public UIDialog {
public:
    // The dialog this one floats above.
    ViewRef floatParentDialog;
    std::vector<engine::Button*> mCloseBtn;
    // Hide instead of destroying on close, for the dialogs the app keeps for the whole run.
    bool keepAfterClose = false;

    void SignInFloatParentDialog(VexaView* parent) override;
    void MakeRelationship() override;
    // Fits it to the layer again at each showing (see FitFloatingDialog).
    void AdaptiveScreen() override;
    void DoAfterClose() override;
    void JumpTo(VexaView* targetdialog) override;
    void DoCloseToJump() override;

    void Load(const nlohmann::json& fields) override;
    void Awake() override;
    void OnDestroy() override;

protected:
    void BeginShow() override;

private:
    std::vector<std::string> closeButtonPaths_;
};

}  // namespace ui
