/*
 * Binds the start scene's button and plays a click through the audio service when it is pressed.
 * ShowStartScene registers the class under its name before instantiating the template, which can
 * then find it.
 */
#include "app/UIStartScene.h"

#include "engine/Audio.h"
#include "engine/Services.h"
#include "engine/template/ComponentFactory.h"
#include "engine/template/Template.h"
#include "engine/widgets/Button.h"

namespace app {

void UIStartScene::Awake() {
    mBtnSound = engine::BindComponent<engine::Button>(node(), "mBtnSound");
    if (mBtnSound) {
        mBtnSound->AddListener([this] { BtnSound(); });
    }
}

void UIStartScene::BtnSound() {
    // Looked up at each click; with no player set the click is silent.
    if (engine::AudioPlayer* audio = engine::GetServices().audio) {
        audio->PlayEffect("Sound/se_btnclick", 1);
    }
}

void ShowStartScene(engine::Engine& engine) {
    engine::RegisterComponent<UIStartScene>("UIStartScene");
    engine::Instantiate("Prefabs/StartScene", engine.CreateLayer("StartLayer", 0));
}

}  // namespace app
