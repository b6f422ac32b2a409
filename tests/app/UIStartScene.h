#pragma once

#include "engine/Component.h"
#include "engine/Engine.h"

namespace engine {
class Button;
}

namespace app {

// A scene of the tests: the template "Prefabs/StartScene" (tests/fixtures) with a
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
