#pragma once

namespace engine {
class Node;
}

namespace ui {

// The layer that dialogs open on when their creator names no parent. The app controller sets
// it to its floating layer once the layers exist; until then a dialog needs an explicit parent.
void SetDialogLayer(engine::Node* layer);
// The layer while it is alive, or null.
engine::Node* DialogLayer();

}  // namespace ui
