#pragma once

namespace ui {

// Makes the views and view components of this folder known to the templates by their class
// names ("UIDialog", "UIFloatDialog", "UIMyFloatDialog", "VexaFloatDialog",
// "VexaCommonMsgDialog", "DialogAnimation", "CircleFlash", "NoDrawingRayCast", "ShowFPS",
// "UIItem"). The app calls it once at start-up.
void RegisterUiComponents();

}  // namespace ui
