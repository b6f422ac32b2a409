/*
 * Adds stacking to the animated dialog: showing links it above the current top, and the end of a
 * close or jump takes it out of the stack, runs the callbacks and then hides or destroys the node.
 * A jump is passed down the stack: this dialog and its siblings close, and the parent is told to
 * jump to the same target.
 */
#include "ui/UIFloatDialog.h"

#include <nlohmann/json.hpp>

#include "engine/template/Template.h"
#include "engine/widgets/Button.h"
#include "ui/DialogFit.h"
#include "ui/FloatRelations.h"
#include "util/VexaLog.h"

namespace ui {

void UIFloatDialog::Load(const nlohmann::json& f) {
    UIDialog::Load(f);
    if (const auto it = f.find("closeButtons"); it != f.end() && it->is_array()) {
        for (const auto& entry : *it) {
            if (entry.is_string()) {
                closeButtonPaths_.push_back(entry.get<std::string>());
            }
        }
    }
    if (const auto it = f.find("keepAfterClose"); it != f.end() && it->is_boolean()) {
        keepAfterClose = it->get<bool>();
    }
}

void UIFloatDialog::Awake() {
    UIDialog::Awake();
    for (const std::string& path : closeButtonPaths_) {
        if (auto* button = engine::BindComponent<engine::Button>(node(), path)) {
            mCloseBtn.push_back(button);
            button->AddListener([this] { Close(true); });
        }
    }
}

void UIFloatDialog::OnDestroy() {
    LeaveStackOnDestroy(*this, floatParentDialog);
}

void UIFloatDialog::SignInFloatParentDialog(VexaView* parent) {
    floatParentDialog = parent;
}

void UIFloatDialog::MakeRelationship() {
    FloatAboveTop(*this, floatParentDialog);
}

void UIFloatDialog::BeginShow() {
    Activate();
    node()->SetAsLastSibling();
    ResetLinks();
    MakeRelationship();
}

void UIFloatDialog::DoAfterClose() {
    // Leaves the stack before the callbacks: when this dialog was the top, a floating dialog
    // opened by one of them then links to its parent, not to a node about to be hidden or
    // destroyed.
    LeaveFloatParent(*this, floatParentDialog);
    RunOnce(afterCloseCallback);
    AfterClose();
    EndClose();
    FinishFloatClose(*this, keepAfterClose);
}

void UIFloatDialog::JumpTo(VexaView* targetdialog) {
    VexaView* parent = floatParentDialog.get();
    if (!parent) {
        util::VexaLog::Warning("JumpTo from " + node()->name() + ": it floats above no dialog");
        return;
    }
    // Runs at the end of the closing animation, so the parent is looked up again in case it has
    // gone by then.
    JumpToCallback = [from = ViewRef(parent), target = ViewRef(targetdialog)] {
        if (VexaView* p = from.get()) {
            p->JumpTo(target.get());
        }
    };
    bool closedThis = false;
    const std::vector<ViewRef> siblings = parent->GetFloatSonDialog();
    // Goes from last to first, with animation for this dialog alone: for siblings A, this, B the
    // closes begin in the order B, this, A.
    for (auto it = siblings.rbegin(); it != siblings.rend(); ++it) {
        if (VexaView* sibling = it->get()) {
            closedThis = closedThis || sibling == this;
            CloseFloatSons(*sibling);
            sibling->CloseToJump(sibling == this);
        }
    }
    // A parent shown again has cleared its list, so this dialog can hold the link without being
    // listed there.
    if (!closedThis) {
        CloseFloatSons(*this);
        CloseToJump(true);
    }
}

void UIFloatDialog::DoCloseToJump() {
    LeaveFloatParent(*this, floatParentDialog);
    RunOnce(JumpToCallback);
    RunOnce(afterJumpToCallback);
    AfterClose();
    EndClose();
    FinishFloatClose(*this, keepAfterClose);
}

void UIFloatDialog::AdaptiveScreen() {
    FitFloatingDialog(*node());
}

}  // namespace ui
