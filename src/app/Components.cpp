/*
 * Gathers the component registrations of the ui, settings, audio, game and dialog libraries into
 * one call, which StartMainScene makes before it adds UIControl to the scene.
 */
#include "app/Components.h"

#include "audio/AudioComponents.h"
#include "dialogs/DialogComponents.h"
#include "dialogs/PickerComponents.h"
#include "game/GameComponents.h"
#include "settings/LocalizedText.h"
#include "ui/UiComponents.h"

namespace app {

void RegisterComponents() {
    ui::RegisterUiComponents();
    settings::RegisterSettingsComponents();
    audio::RegisterAudioComponents();
    game::RegisterGameComponents();
    dialogs::RegisterPickerComponents();
    dialogs::RegisterDialogComponents();
}

}  // namespace app
