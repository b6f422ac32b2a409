#pragma once

namespace engine {
class Engine;
}

namespace app {

// Registers the components, gives the dialogs their host and puts the app controller on the
// scene; it builds the layers and shows the loading screen, which leads to the game screen.
void StartMainScene(engine::Engine& engine);

}  // namespace app
