#pragma once

#include <SDL_mixer.h>

#include <string>
#include <thread>
#include <unordered_map>

#include "engine/Audio.h"
#include "platform/sdl/MixerLibrary.h"

namespace platform {

// Effects and music through SDL2_mixer. Names are data-folder paths without extension
// ("Sound/se_btnclick"); .wav, .mp3 and .ogg are tried in that order. The device opens with the
// first sound, because an open device keeps SDL's mixing thread awake; without a device it says
// so once and plays nothing, as it does when the mixer library (`mixerFile`, opened at that
// point) is missing. A missing sound file is reported once and skipped.
class SdlAudioPlayer : public engine::AudioPlayer {
public:
    explicit SdlAudioPlayer(std::string mixerFile = kMixerFile);
    ~SdlAudioPlayer() override;
    SdlAudioPlayer(const SdlAudioPlayer&) = delete;
    SdlAudioPlayer& operator=(const SdlAudioPlayer&) = delete;

    void PlayEffect(const std::string& name, float volume) override;
    void PlayMusic(const std::string& name, bool loop, float volume) override;
    void StopMusic() override;
    void SetMusicVolume(float volume) override;
    bool MusicPlaying() const override;

    bool deviceOpen() const { return open_; }
    // Starts opening the mixer library on a thread of its own, so that the first sound does not
    // wait for it (about 10 ms of loading); the app calls it once its first frame is shown.
    void LoadMixerSoon();

private:
    bool Open();
    Mix_Chunk* Effect(const std::string& name);

    std::string mixerFile_;
    const MixerLibrary* mix_ = nullptr;
    bool tried_ = false;
    bool open_ = false;
    int musicVolume_ = MIX_MAX_VOLUME;
    // A sound that could not be loaded is kept as null, so that it is reported once.
    std::unordered_map<std::string, Mix_Chunk*> effects_;
    Mix_Music* music_ = nullptr;
    std::string musicName_;
    std::thread loader_;
};

// The data-folder file of a sound name: the name itself when it has an extension, else the
// first of .wav, .mp3, .ogg that exists; empty when none does.
std::string FindSoundFile(const std::string& name);

}  // namespace platform
