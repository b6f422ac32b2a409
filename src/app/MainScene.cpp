/*
 * Sets up what the main scene relies on, then creates the node whose UIControl component runs it.
 */
#include "app/MainScene.h"

#include "app/AppDialogHost.h"
#include "app/Components.h"
#include "dialogs/DialogHost.h"
#include "dialogs/rating/RateController.h"
#include "engine/Engine.h"
#include "game/DialogInputs.h"
#include "game/UIControl.h"

namespace app {

void StartMainScene(engine::Engine& engine) {
    RegisterComponents();
    // Static because SetDialogHost gets only its address, so the host must outlive this call.
    static AppDialogHost host;
    dialogs::SetDialogHost(&host);
    game::GetGameHooks().isShowRate = [] { return dialogs::RateController::Instance()->IsShowRate(); };
    engine.scene().CreateChild("UIControl")->AddComponent<game::UIControl>();
}

}  // namespace app
