#pragma once

namespace game {

// Makes "UIGame" and "UILoadingScene" known to the templates; the app calls it
// once at start-up.
void RegisterGameComponents();

}  // namespace game
