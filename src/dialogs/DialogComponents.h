#pragma once

namespace dialogs {

// Makes the dialogs of this library and their view components known to the templates by their
// class names. The app calls it once at start-up.
void RegisterDialogComponents();

}  // namespace dialogs
