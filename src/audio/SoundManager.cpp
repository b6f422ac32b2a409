/*
 * Plays effects by short name through a pool of effect sources. Awake takes the file list, Prepare
 * reads each file to learn its length, and PlaySound hands path and length to an idle source. The
 * length matters because a source counts as busy until that time has passed.
 */
#include "audio/SoundManager.h"

#include <optional>

#include "audio/ClipLength.h"
#include "audio/EffectTable.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace audio {

void SoundManager::Awake() {
    audioFileList = EffectFiles();
}

void SoundManager::Prepare() {
    // Starting empty keeps a repeated call from leaving entries whose file can no longer be read.
    cachedAudiosEditor.clear();
    for (const std::string& file : audioFileList) {
        const std::string path = "Sound/" + file;
        const std::optional<std::string> bytes = engine::GetResources().ReadDataFile(path);
        if (!bytes) {
            engine::LogWarning("sound missing: " + path);
            continue;
        }
        const std::optional<double> seconds = ClipSeconds(*bytes);
        if (!seconds) {
            engine::LogWarning("sound unreadable: " + path);
            continue;
        }
        cachedAudiosEditor[ShortName(file)] = {path, *seconds};
    }
}

void SoundManager::PlaySound(const std::string& audioFileName) {
    const auto found = cachedAudiosEditor.find(audioFileName);
    if (found == cachedAudiosEditor.end()) {
        return;
    }
    IdleSource().Play(found->second.path, found->second.seconds);
}

// The pool grows only when effects overlap and never shrinks; the unique_ptr elements keep a
// returned reference valid when the vector grows.
EffectSource& SoundManager::IdleSource() {
    for (const auto& source : sourceList) {
        if (!source->IsPlaying()) {
            return *source;
        }
    }
    return *sourceList.emplace_back(std::make_unique<EffectSource>());
}

}  // namespace audio
