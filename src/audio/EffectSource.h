#pragma once

#include <string>

namespace audio {

// One general effect player: plays one clip at a time through the platform's audio and is busy
// until the clip has run out.
class EffectSource {
public:
    bool IsPlaying() const;
    // Plays the data-folder file `path` once at full volume; it lasts `seconds`.
    void Play(const std::string& path, double seconds);

private:
    double endsAt_ = 0;
};

}  // namespace audio
