#pragma once

namespace engine {
class Engine;
}

namespace ui {

// Hands each back-key press of `engine` to the views (see DeliverBackKey); it replaces the
// engine's back-key hook. (The app controller sets its own hook, which first offers the press to
// a full-screen advert.)
void ListenForBackKey(engine::Engine& engine);

// One press of the back key: every shown view that has no floating dialog open above it hears
// BackKey(), in drawing order. Who hears it is decided before anyone reacts, so a dialog that
// closes at once does not pass the same press on to the dialog below it, and a dialog opened
// in answer does not hear the press that opened it.
void DeliverBackKey(engine::Engine& engine);

}  // namespace ui
