/*
 * Plays a layout's clip when it is switched on, as music or as an effect depending on whether it
 * loops.
 */
#include "audio/ScenePlayer.h"

#include <nlohmann/json.hpp>

#include "engine/Audio.h"
#include "engine/Services.h"

namespace audio {

void ScenePlayer::Load(const nlohmann::json& fields) {
    // A key missing from the template leaves the field as it is.
    clip = fields.value("clip", clip);
    loop = fields.value("loop", loop);
    volume = fields.value("volume", volume);
}

void ScenePlayer::SetOn(bool on) {
    // Compared before on_ is overwritten, so that switching on twice doesn't restart the clip.
    const bool changed = on != on_;
    on_ = on;
    enabled = on;
    engine::AudioPlayer* player = engine::GetServices().audio;
    if (!changed || !player || clip.empty()) {
        return;
    }
    if (on) {
        if (loop) {
            player->PlayMusic(clip, true, volume);
        } else {
            player->PlayEffect(clip, volume);
        }
    } else if (loop) {
        player->StopMusic();
    }
}

}  // namespace audio
