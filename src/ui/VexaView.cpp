/*
 * Drives a view through one showing. Show activates it, resets its links, makes it the top and
 * starts the before-show and after-show tasks; a close has to pass BeginClose before the final
 * step brings up the next view, runs the callbacks and hides the node. closing_ and afterShowOwed_
 * record how far the showing got, and routines_ holds its tasks so that a new showing or a close
 * can stop them. Derived dialogs override single steps and put animations between them.
 */
#include "ui/VexaView.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/widgets/Button.h"
#include "ui/CurrentTopDialog.h"
#include "ui/FloatRelations.h"

namespace ui {

void VexaView::SignInFloatParentDialog(VexaView* /*parent*/) {}

void VexaView::SignInFloatSonDialog(VexaView* floatson) {
    if (!floatson || floatson == this) {
        return;
    }
    floatson->SignInFloatParentDialog(this);
    floatSonDialog.emplace_back(floatson);
}

void VexaView::SignOutFloatSonDialog(VexaView* floatson) {
    std::erase_if(floatSonDialog, [floatson](const ViewRef& ref) { return ref.Is(floatson); });
}

void VexaView::MakeRelationship() {
    CurrentTopDialog::SetTop(this);
}

void VexaView::AdaptiveScreen() {
    engine::Engine* engine = engine::Engine::Current();
    if (isAdaptive || !engine) {
        return;
    }
    isAdaptive = true;
    // On a 1000 x 2000 screen with a safe area at x 0, y 100, 1000 wide and 1800 high, the anchors
    // run from (0, 0.05) to (1, 0.95).
    const engine::Vec2 screen = engine->platform().ScreenSize();
    const engine::Rect safe = engine->platform().SafeArea();
    if (screen.x <= 0 || screen.y <= 0) {
        return;
    }
    // The safe area counts y from the top; anchors count it from the bottom.
    node()->SetAnchors({safe.x / screen.x, (screen.y - safe.y - safe.h) / screen.y},
                       {(safe.x + safe.w) / screen.x, (screen.y - safe.y) / screen.y});
}

void VexaView::Show(bool /*playAnim*/) {
    Activate();
    ResetLinks();
    MakeRelationship();
    StartBeforeShowTask();
    StartAfterShowTask();
}

void VexaView::Close(bool /*playAnim*/) {
    if (BeginClose()) {
        DoAfterClose();
    }
}

void VexaView::DoAfterClose() {
    // A son set by SetSonDialog comes before the way back to the parent. ResetLinks clears the son
    // at each showing but keeps parentDialog, so a later close without a new son returns to the
    // parent.
    if (VexaView* son = sonDialog.get()) {
        son->Show(true);
    } else if (VexaView* parent = parentDialog.get()) {
        parent->Show(true);
    }
    RunOnce(afterCloseCallback);
    AfterClose();
    node()->SetActive(false);
    EndClose();
}

void VexaView::BackKey() {
    if (GetFloatSonDialog().empty()) {
        Close(true);
    }
}

void VexaView::JumpTo(VexaView* targetdialog) {
    JumpToCallback = [target = ViewRef(targetdialog)] {
        if (VexaView* t = target.get()) {
            t->Show(true);
        }
    };
    CloseFloatSons(*this);
    CloseToJump(true);
}

void VexaView::CloseToJump(bool /*playAnim*/) {
    if (BeginClose()) {
        DoCloseToJump();
    }
}

void VexaView::DoCloseToJump() {
    RunOnce(JumpToCallback);
    RunOnce(afterJumpToCallback);
    AfterClose();
    node()->SetActive(false);
    EndClose();
}

void VexaView::DoClose() {
    BackKey();
}

void VexaView::InitWidgets() {
    node()->SetActive(false);
}

void VexaView::SetSonDialog(VexaView* son) {
    sonDialog = son;
    if (son) {
        son->parentDialog = this;
    }
}

const std::vector<ViewRef>& VexaView::GetFloatSonDialog() {
    // Destroyed children are dropped here, so a dead link does not block BackKey. The result is
    // the view's own list: copy it before closing anything in it.
    std::erase_if(floatSonDialog, [](const ViewRef& ref) { return !ref; });
    return floatSonDialog;
}

void VexaView::ClearFloatSonDialog() {
    floatSonDialog.clear();
}

bool VexaView::IsShow() const {
    return node()->activeSelf() && !node()->IsDestroyed();
}

bool VexaView::GetDialogActiveSelf() const {
    return IsShow();
}

void VexaView::SetBtnOnClick(engine::Button* btn, Callback onclik) {
    if (btn && onclik) {
        btn->AddListener(std::move(onclik));
    }
}

void VexaView::Activate() {
    // Stops what an earlier showing left running, such as a closing animation that would otherwise
    // end by hiding the view just reopened.
    StopRoutines();
    closing_ = false;
    afterShowOwed_ = true;
    node()->SetActive(true);
    AdaptiveScreen();
}

void VexaView::ResetLinks() {
    sonDialog = nullptr;
    floatSonDialog.clear();
}

void VexaView::StartBeforeShowTask() {
    StartRoutine(BeforeShowTask());
}

void VexaView::StartAfterShowTask() {
    afterShowOwed_ = false;
    StartRoutine(AfterShowTask());
}

bool VexaView::BeginClose() {
    // Refuses a second close and the close of a hidden view, so the callers run their final step
    // once per showing.
    if (closing_ || !IsShow()) {
        return false;
    }
    closing_ = true;
    StopRoutines();
    // Closed during its show animation: the callback of that show must not fire at a later one.
    if (afterShowOwed_) {
        afterShowCallback = nullptr;
        afterShowOwed_ = false;
    }
    return true;
}

void VexaView::StartRoutine(engine::Task task) {
    std::erase_if(routines_, [](const engine::TaskHandle& h) { return !h.IsRunning(); });
    routines_.push_back(node()->StartTask(std::move(task)));
}

void VexaView::StopRoutines() {
    // routines_ is emptied before the first Stop, so code reached from there can start a routine
    // without changing the list being walked.
    for (auto routines = std::exchange(routines_, {}); auto& routine : routines) {
        routine.Stop();
    }
}

engine::Task VexaView::BeforeShowTask() {
    RunOnce(beforeShowCallback);
    // The hook comes a frame after the callback; a close in between stops the task, and BeforeShow
    // is then not called.
    co_await engine::NextFrame();
    BeforeShow();
}

engine::Task VexaView::AfterShowTask() {
    RunOnce(afterShowCallback);
    co_await engine::NextFrame();
    AfterShow();
}

}  // namespace ui
