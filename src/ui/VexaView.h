#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Task.h"
#include "ui/Callback.h"
#include "ui/ViewRef.h"

namespace engine {
class Button;
}

namespace ui {

// The base of every screen and dialog: showing with its hooks, closing, jumping from one view
// to another, the back key and the links that stack dialogs.
//
// Showing runs beforeShowCallback and afterShowCallback at once; the hooks BeforeShow() and
// AfterShow() follow on the next frame. The four callbacks are one-shot: each is cleared when
// it has run.
class VexaView : public engine::Component {
public:
    // The view to show again when this one closes (set by SetSonDialog on the parent).
    ViewRef parentDialog;
    // A view to show instead when this one closes; cleared by every Show.
    ViewRef sonDialog;
    // The floating dialogs opened above this one, in opening order; cleared by every Show.
    std::vector<ViewRef> floatSonDialog;
    // The pending jump (see JumpTo).
    Callback JumpToCallback;
    Callback beforeShowCallback;
    Callback afterShowCallback;
    Callback afterCloseCallback;
    Callback afterJumpToCallback;
    // The view has been fitted to the safe area.
    bool isAdaptive = false;

    virtual void SignInFloatParentDialog(VexaView* parent);
    virtual void SignInFloatSonDialog(VexaView* floatson);
    virtual void SignOutFloatSonDialog(VexaView* floatson);
    virtual void MakeRelationship();
    virtual void AdaptiveScreen();
    virtual void Show(bool playAnim);
    virtual void BeforeShow() {}
    virtual void AfterShow() {}
    // Ignored while the view is hidden or already closing, so a view closes once.
    virtual void Close(bool playAnim);
    virtual void DoAfterClose();
    virtual void AfterClose() {}
    // Closes with animation when no floating dialog is open above this one.
    virtual void BackKey();
    // Closes this view and shows `targetdialog` once it has closed.
    virtual void JumpTo(VexaView* targetdialog);
    virtual void CloseToJump(bool playAnim);
    virtual void DoCloseToJump();
    virtual void DoClose();
    // Hides the view.
    virtual void InitWidgets();

    void SetSonDialog(VexaView* son);
    // The live floating children (destroyed ones are dropped first).
    const std::vector<ViewRef>& GetFloatSonDialog();
    void ClearFloatSonDialog();
    bool IsShow() const;
    bool GetDialogActiveSelf() const;
    // True from the start of a close until the view is hidden or destroyed.
    bool IsClosing() const { return closing_; }
    // Adds a click listener when the button exists.
    void SetBtnOnClick(engine::Button* btn, Callback onclik);

    void SetBeforeShowCallback(Callback cb) { beforeShowCallback = std::move(cb); }
    void SetAfterShowCallback(Callback cb) { afterShowCallback = std::move(cb); }
    void SetAfterCloseCallback(Callback cb) { afterCloseCallback = std::move(cb); }
    void SetAfterJumpToCallback(Callback cb) { afterJumpToCallback = std::move(cb); }

protected:
    // The steps of Show shared by the family.
    void Activate();
    void ResetLinks();
    void StartBeforeShowTask();
    void StartAfterShowTask();
    // Marks the start of a close: stops the show in progress. False when the view cannot
    // close now (hidden, destroyed or already closing).
    bool BeginClose();
    // Starts a routine owned by the view that a later Show or Close stops.
    void StartRoutine(engine::Task task);
    // Ends a close: the view is hidden (or destroyed) and may be shown again.
    void EndClose() { closing_ = false; }

private:
    engine::Task BeforeShowTask();
    engine::Task AfterShowTask();
    void StopRoutines();

    std::vector<engine::TaskHandle> routines_;
    bool closing_ = false;
    // A show has begun and not yet reached its after-show task.
    bool afterShowOwed_ = false;
};

}  // namespace ui
