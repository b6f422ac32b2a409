/*
 * Binds the audio component classes to the names under which templates ask for them.
 */
#include "audio/AudioComponents.h"

#include "audio/ScenePlayer.h"
#include "audio/UIButton.h"
#include "engine/template/ComponentFactory.h"

namespace audio {

void RegisterAudioComponents() {
    engine::RegisterComponent<UIButton>("UIButton");
    engine::RegisterComponent<ScenePlayer>("ScenePlayer");
}

}  // namespace audio
