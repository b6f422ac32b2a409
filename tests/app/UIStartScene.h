#pragma once

#include "engine/Component.h"
#include "engine/Engine.h"

namespace engine {
class Button;
}

namespace app {

// The main scene until the game's screens exist: the template "Prefabs/StartScene" with a
// background, a picture, a line of text in five scripts and a button that plays a sound.
class UIStartScene : public engine::Component {
public:
    void Awake() override;
    void BtnSound();

    engine::Button* mBtnSound = nullptr;
};

// Registers the scene's class and shows the template on a layer of its own.
void ShowStartScene(engine::Engine& engine);

}  // namespace app
