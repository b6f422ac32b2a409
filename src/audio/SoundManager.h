#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "audio/EffectSource.h"
#include "data/Singleton.h"

namespace audio {

// The effect player. Its table is built when it is created and its effects are prepared on its
// first frame; from then on an effect plays by its short name on the first idle general player,
// a new one being added when all are busy.
class SoundManager : public data::Singleton<SoundManager> {
public:
    void Awake() override;
    void Start() override { Prepare(); }

    // Maps every effect of the table to its file and reads how long it plays.
    void Prepare();
    // Plays the effect with this short name; a name outside the table, or an effect whose file
    // could not be read, plays nothing.
    void PlaySound(const std::string& audioFileName);

    const std::vector<std::string>& AudioFileList() const { return audioFileList; }
    size_t PlayerCount() const { return sourceList.size(); }

private:
    struct Clip {
        std::string path;
        double seconds = 0;
    };

    EffectSource& IdleSource();

    std::vector<std::string> audioFileList;
    std::map<std::string, Clip> cachedAudiosEditor;
    std::vector<std::unique_ptr<EffectSource>> sourceList;
};

}  // namespace audio
