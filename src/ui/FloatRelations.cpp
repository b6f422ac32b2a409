/*
 * Keeps floating dialogs in a stack made of the current top dialog, a parent link held by the
 * floating dialog and a list of floating children held by its parent. Opening links a dialog to
 * the old top before it becomes the new top; leaving undoes both links and hands the top and the
 * leftover children to the parent. CloseFloatSons walks a copy of the list, because a floating
 * child that closes edits the list itself through LeaveFloatParent.
 */
#include "ui/FloatRelations.h"

#include <algorithm>
#include <vector>

#include "engine/Node.h"
#include "ui/CurrentTopDialog.h"
#include "ui/VexaView.h"
#include "util/VexaLog.h"

namespace ui {

void FloatAboveTop(VexaView& dialog, ViewRef& floatParent) {
    VexaView* top = CurrentTopDialog::Top();
    // Shown again while it is the top (still open, or closing): it stays where it floats.
    if (top == &dialog) {
        return;
    }
    // A kept dialog shown again first leaves the parent it floated above last time.
    if (VexaView* old = floatParent.get()) {
        old->SignOutFloatSonDialog(&dialog);
    }
    floatParent = nullptr;
    if (top) {
        util::VexaLog::Debug("CurrentTopDialog.Instance.mCurrentTopDialog = " + top->node()->name());
        top->SignInFloatSonDialog(&dialog);
    }
    CurrentTopDialog::SetTop(&dialog);
}

void LeaveFloatParent(VexaView& dialog, ViewRef& floatParent) {
    VexaView* parent = floatParent.get();
    floatParent = nullptr;
    // Copied before the list is cleared; GetFloatSonDialog has already dropped dead links, so
    // son.get() below needs no null check.
    const std::vector<ViewRef> sons = dialog.GetFloatSonDialog();
    dialog.ClearFloatSonDialog();
    if (CurrentTopDialog::IsTop(&dialog)) {
        CurrentTopDialog::SetTop(parent);
    }
    for (const ViewRef& son : sons) {
        son.get()->SignInFloatParentDialog(parent);
    }
    if (!parent) {
        return;
    }
    // With a parent list A, B, C and B leaving with children X, Y, the list becomes A, X, Y, C, so
    // a walk from the back still meets C before Y.
    auto& list = parent->floatSonDialog;
    auto at = std::find_if(list.begin(), list.end(), [&dialog](const ViewRef& r) { return r.Is(&dialog); });
    if (at == list.end()) {
        list.insert(list.end(), sons.begin(), sons.end());
        return;
    }
    at = list.erase(at);
    list.insert(at, sons.begin(), sons.end());
}

void LeaveStackOnDestroy(VexaView& dialog, ViewRef& floatParent) {
    const engine::Node* root = dialog.node();
    while (root->parent()) {
        root = root->parent();
    }
    if (!root->IsDestroyed()) {
        LeaveFloatParent(dialog, floatParent);
    }
}

void CloseFloatSons(VexaView& view) {
    const std::vector<ViewRef> sons = view.GetFloatSonDialog();
    for (auto it = sons.rbegin(); it != sons.rend(); ++it) {
        if (VexaView* son = it->get()) {
            CloseFloatSons(*son);
            son->Close(false);
        }
    }
}

void FinishFloatClose(VexaView& dialog, bool keepAfterClose) {
    if (keepAfterClose) {
        dialog.node()->SetActive(false);
    } else {
        dialog.node()->Destroy();
    }
}

}  // namespace ui
