/*
 * Keeps the top view as a reference in a singleton; without a holder, Top gives null, SetTop does
 * nothing and IsTop is false.
 */
#include "ui/CurrentTopDialog.h"

namespace ui {

VexaView* CurrentTopDialog::Top() {
    CurrentTopDialog* holder = Instance();
    return holder ? holder->mCurrentTopDialog.get() : nullptr;
}

void CurrentTopDialog::SetTop(VexaView* view) {
    if (CurrentTopDialog* holder = Instance()) {
        holder->mCurrentTopDialog = view;
    }
}

bool CurrentTopDialog::IsTop(const VexaView* view) {
    CurrentTopDialog* holder = Instance();
    return holder && holder->mCurrentTopDialog.Is(view);
}

}  // namespace ui
