#pragma once

#include <string>

namespace engine {

// Sound output, supplied by the platform. Names are data-folder paths such as "Sound/se_btnclick".
class AudioPlayer {
public:
    virtual ~AudioPlayer() = default;
    virtual void PlayEffect(const std::string& name, float volume) = 0;
    virtual void PlayMusic(const std::string& name, bool loop, float volume) = 0;
    virtual void StopMusic() = 0;
    virtual void SetMusicVolume(float volume) = 0;
    virtual bool MusicPlaying() const = 0;
};

// Plays nothing; keeps what it was asked so that headless runs and tests can check it.
class SilentAudioPlayer : public AudioPlayer {
public:
    void PlayEffect(const std::string& name, float) override { lastEffect = name, ++effectsPlayed; }
    void PlayMusic(const std::string& name, bool, float) override { music = name; }
    void StopMusic() override { music.clear(); }
    void SetMusicVolume(float) override {}
    bool MusicPlaying() const override { return !music.empty(); }

    std::string lastEffect;
    std::string music;
    int effectsPlayed = 0;
};

}  // namespace engine
