/*
 * Reads the sound setting at each call, so switching it acts from the next effect on.
 */
#include "audio/PlayAudio.h"

#include "audio/SoundManager.h"
#include "settings/DataSetting.h"

namespace audio {

void PlayAudio(const std::string& clipname) {
    if (settings::DataSetting::Instance()->GetGameSound()) {
        SoundManager::Instance()->PlaySound(clipname);
    }
}

}  // namespace audio
