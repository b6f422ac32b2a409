#pragma once

#include "data/Singleton.h"
#include "ui/ViewRef.h"

namespace ui {

// Remembers the dialog on top: the view shown last, or the floating parent of the dialog that
// closed last.
class CurrentTopDialog : public data::Singleton<CurrentTopDialog> {
public:
    ViewRef mCurrentTopDialog;

    // The live top view, or null (also once the holder is gone at shutdown).
    static VexaView* Top();
    static void SetTop(VexaView* view);
    // Whether `view` is the top, also while it is being destroyed.
    static bool IsTop(const VexaView* view);
};

}  // namespace ui
