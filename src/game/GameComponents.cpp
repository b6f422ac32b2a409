/*
 * Registers the game's two screen components under the names that templates use for them.
 */
#include "game/GameComponents.h"

#include "engine/template/ComponentFactory.h"
#include "game/UIGame.h"
#include "game/UILoadingScene.h"

namespace game {

void RegisterGameComponents() {
    engine::RegisterComponent<UIGame>("UIGame");
    engine::RegisterComponent<UILoadingScene>("UILoadingScene");
}

}  // namespace game
