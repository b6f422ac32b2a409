#pragma once

#include "ui/ViewRef.h"

namespace ui {

class VexaView;

// What the two floating families share.

// Registers `dialog` as a floating child of the top dialog (when there is one, other than
// itself) and makes it the top. `floatParent` is the link the child keeps to its parent.
void FloatAboveTop(VexaView& dialog, ViewRef& floatParent);
// Takes `dialog` out of the stack: it leaves its parent's list of floating children, the top
// goes back to the parent when the dialog was the top, and floating children of its own (left
// open when a dialog in the middle closes) take its place in the parent's list.
void LeaveFloatParent(VexaView& dialog, ViewRef& floatParent);
// Mends the stack for a floating dialog that is destroyed without closing (with its layer, or
// during its animation), so that it does not stay the top or block its parent's back key.
// Nothing to mend when the whole scene goes.
void LeaveStackOnDestroy(VexaView& dialog, ViewRef& floatParent);
// Closes at once, the deepest first, every floating dialog open above `view` (a view that jumps
// takes them with it, so that none stays above the hidden view to hear the next back press).
void CloseFloatSons(VexaView& view);
// Ends a close: hides a kept dialog, destroys any other.
void FinishFloatClose(VexaView& dialog, bool keepAfterClose);

}  // namespace ui
