#pragma once

namespace audio {

// Makes "UIButton" and "ScenePlayer" known to the templates; the app calls it once at start-up.
void RegisterAudioComponents();

}  // namespace audio
