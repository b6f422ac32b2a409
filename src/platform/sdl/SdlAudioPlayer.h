#pragma once

#include <SDL_mixer.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>

#include "engine/Audio.h"
#include "platform/sdl/MixerLibrary.h"

namespace platform {

// Effects and music through SDL2_mixer. Names are data-folder paths without extension
// ("Sound/se_btnclick"); .wav, .mp3 and .ogg are tried in that order. The device opens with the
// first sound and closes again after kQuietSeconds without any sound or music, because an open
// device keeps SDL's mixing thread waking some forty times a second, even paused; the next sound
// opens it again. Without a device it says so once and plays nothing, as it does when the mixer
// library (`mixerFile`, opened at that point) is missing. A missing sound file is reported once
// and skipped. The player's methods are for the loop's thread; a thread of its own closes the
// device when it falls quiet.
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

    bool deviceOpen() const;
    // Closes the device if nothing has played in the kQuietSeconds before `now`, and answers
    // whether it is closed; the player's thread calls it when that time comes.
    bool CloseIfQuiet(std::chrono::steady_clock::time_point now);

    static constexpr int kQuietSeconds = 5;
    // Starts opening the mixer library on a thread of its own, so that the first sound does not
    // wait for it (about 10 ms of loading); the app calls it once its first frame is shown.
    void LoadMixerSoon();

private:
    // With mutex_ held.
    bool Open();
    bool CloseIfQuietLocked(std::chrono::steady_clock::time_point now);
    void HeardNow();
    Mix_Chunk* Effect(const std::string& name);
    void WatchQuiet();

    std::string mixerFile_;
    const MixerLibrary* mix_ = nullptr;
    bool tried_ = false;
    // The mixer and SDL's audio are set up (the device itself may be closed).
    bool ready_ = false;
    bool open_ = false;
    int musicVolume_ = MIX_MAX_VOLUME;
    // A sound that could not be loaded is kept as null, so that it is reported once.
    std::unordered_map<std::string, Mix_Chunk*> effects_;
    Mix_Music* music_ = nullptr;
    std::string musicName_;
    std::thread loader_;

    mutable std::mutex mutex_;
    std::condition_variable heard_;
    std::chrono::steady_clock::time_point lastHeard_;
    bool stopping_ = false;
    std::thread quietWatch_;
};

// The data-folder file of a sound name: the name itself when it has an extension, else the
// first of .wav, .mp3, .ogg that exists; empty when none does.
std::string FindSoundFile(const std::string& name);

}  // namespace platform
