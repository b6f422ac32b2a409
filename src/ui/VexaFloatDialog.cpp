/*
 * Shows and ends a stacked dialog without animation routines. Show links it above the current top
 * and starts both show tasks in one call; the inherited Close and CloseToJump lead to the two
 * final steps here, which leave the stack, run the callbacks and hide or destroy the node.
 */
#include "ui/VexaFloatDialog.h"

#include <nlohmann/json.hpp>

#include "engine/Node.h"
#include "ui/DialogFit.h"
#include "ui/FloatRelations.h"

namespace ui {

void VexaFloatDialog::Load(const nlohmann::json& f) {
    if (const auto it = f.find("keepAfterClose"); it != f.end() && it->is_boolean()) {
        keepAfterClose = it->get<bool>();
    }
}

void VexaFloatDialog::OnDestroy() {
    LeaveStackOnDestroy(*this, floatParentDialog);
}

void VexaFloatDialog::SignInFloatParentDialog(VexaView* parent) {
    floatParentDialog = parent;
}

void VexaFloatDialog::MakeRelationship() {
    FloatAboveTop(*this, floatParentDialog);
}

void VexaFloatDialog::Show(bool /*playAnim*/) {
    Activate();
    node()->SetAsLastSibling();
    ResetLinks();
    MakeRelationship();
    StartBeforeShowTask();
    StartAfterShowTask();
}

void VexaFloatDialog::DoAfterClose() {
    LeaveFloatParent(*this, floatParentDialog);
    RunOnce(afterCloseCallback);
    AfterClose();
    EndClose();
    FinishFloatClose(*this, keepAfterClose);
}

void VexaFloatDialog::DoCloseToJump() {
    // Out of the stack first, so that a floating target shown by JumpToCallback links to this
    // dialog's parent and not to the dialog going away.
    LeaveFloatParent(*this, floatParentDialog);
    RunOnce(JumpToCallback);
    RunOnce(afterJumpToCallback);
    AfterClose();
    EndClose();
    FinishFloatClose(*this, keepAfterClose);
}

void VexaFloatDialog::AdaptiveScreen() {
    FitFloatingDialog(*node());
}

}  // namespace ui
