#include "audio/EffectSource.h"

#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/Services.h"

namespace audio {
namespace {

// Real seconds of the current frame, so that plays in one frame see the same moment.
double FrameSeconds() {
    const engine::Engine* running = engine::Engine::Current();
    return running ? running->time().unscaledTime : 0;
}

}  // namespace

bool EffectSource::IsPlaying() const {
    return FrameSeconds() < endsAt_;
}

void EffectSource::Play(const std::string& path, double seconds) {
    endsAt_ = FrameSeconds() + seconds;
    if (engine::AudioPlayer* player = engine::GetServices().audio) {
        player->PlayEffect(path, 1.0f);
    }
}

}  // namespace audio
