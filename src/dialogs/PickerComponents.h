#pragma once

namespace dialogs {

// Makes the calendar, the theme pickers, the options, the language dialog and the rating
// prompt known to the templates by their class names; the app calls it once at start-up.
void RegisterPickerComponents();

}  // namespace dialogs
