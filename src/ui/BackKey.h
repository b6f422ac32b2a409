#pragma once

namespace engine {
class Engine;
}

namespace ui {

// Hands each back-key press of `engine` to the views (see DeliverBackKey). The app controller
// calls it once its layers exist; it replaces the engine's back-key hook.
void ListenForBackKey(engine::Engine& engine);

// One press of the back key: every shown view that has no floating dialog open above it hears
// BackKey(), in drawing order. Who hears it is decided before anyone reacts, so a dialog that
// closes at once does not pass the same press on to the dialog below it, and a dialog opened
// in answer does not hear the press that opened it.
void DeliverBackKey(engine::Engine& engine);

}  // namespace ui
