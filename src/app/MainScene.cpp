#include "app/MainScene.h"

#include "app/Components.h"
#include "engine/Engine.h"
#include "game/UIControl.h"

namespace app {

void StartMainScene(engine::Engine& engine) {
    RegisterComponents();
    engine.scene().CreateChild("UIControl")->AddComponent<game::UIControl>();
}

}  // namespace app
