/*
 * Plays effects and music through SDL2_mixer, with the device opened at the first sound rather
 * than at construction. Play calls take the mutex, open the device if needed and note the time. A
 * watcher thread closes the device again after a quiet period, and the next sound reopens it. When
 * the library or the device fails to open, sound stays off and later play calls return without
 * playing.
 */
#include "platform/sdl/SdlAudioPlayer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <utility>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace platform {
namespace {

int MixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

std::string FindSoundFile(const std::string& name) {
    std::error_code ec;
    const auto exists = [&](const std::string& path) { return std::filesystem::is_regular_file(path, ec); };
    const std::string base = engine::GetResources().DataPath(name);
    if (std::filesystem::path(name).has_extension()) {
        return exists(base) ? base : std::string();
    }
    for (const char* ext : {".wav", ".mp3", ".ogg"}) {
        if (exists(base + ext)) {
            return base + ext;
        }
    }
    return {};
}

SdlAudioPlayer::SdlAudioPlayer(std::string mixerFile) : mixerFile_(std::move(mixerFile)) {}

// The caller holds mutex_. tried_ marks the one-time setup as begun, ready_ that it succeeded,
// open_ that the device is open now. With tried_ set and ready_ clear, later calls fail at once;
// with ready_ set and open_ clear, only the device is opened again.
bool SdlAudioPlayer::Open() {
    if (open_) {
        return true;
    }
    if (tried_ && !ready_) {
        return false;
    }
    if (!tried_) {
        tried_ = true;
        std::string error;
        mix_ = LoadMixer(mixerFile_, error);
        if (!mix_) {
            engine::LogWarning("no mixer library, sound is off: " + error);
            return false;
        }
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            engine::LogWarning(std::string("no audio device, sound is off: ") + SDL_GetError());
            return false;
        }
        mix_->Init(MIX_INIT_MP3 | MIX_INIT_OGG);
        ready_ = true;
    }
    if (mix_->OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        engine::LogWarning(std::string("no audio device, sound is off: ") + SDL_GetError());
        mix_->Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        ready_ = false;
        return false;
    }
    mix_->AllocateChannels(16);
    // The volume may have been set while the device was closed.
    mix_->VolumeMusic(musicVolume_);
    open_ = true;
    if (!quietWatch_.joinable()) {
        quietWatch_ = std::thread([this] { WatchQuiet(); });
    }
    return true;
}

void SdlAudioPlayer::HeardNow() {
    lastHeard_ = std::chrono::steady_clock::now();
    heard_.notify_all();
}

bool SdlAudioPlayer::deviceOpen() const {
    std::lock_guard lock(mutex_);
    return open_;
}

bool SdlAudioPlayer::CloseIfQuiet(std::chrono::steady_clock::time_point now) {
    std::lock_guard lock(mutex_);
    return CloseIfQuietLocked(now);
}

// The caller holds mutex_. True means the device is closed, so there is nothing left to time.
bool SdlAudioPlayer::CloseIfQuietLocked(std::chrono::steady_clock::time_point now) {
    if (!open_) {
        return true;
    }
    if (mix_->Playing(-1) > 0 || mix_->PlayingMusic() != 0) {
        lastHeard_ = std::max(lastHeard_, now);
        return false;
    }
    if (now - lastHeard_ < std::chrono::seconds(kQuietSeconds)) {
        return false;
    }
    // Chunks and music stay loaded: the device opens again in the same format.
    mix_->CloseAudio();
    open_ = false;
    return true;
}

// Sleeps without a time limit while the device is closed, until HeardNow or the destructor wakes
// it, and otherwise until the quiet period could end. Waiting releases the mutex, and each wake
// checks afresh, so a spurious one does no harm.
void SdlAudioPlayer::WatchQuiet() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (CloseIfQuietLocked(std::chrono::steady_clock::now())) {
            heard_.wait(lock);
        } else {
            heard_.wait_until(lock, lastHeard_ + std::chrono::seconds(kQuietSeconds));
        }
    }
}

void SdlAudioPlayer::LoadMixerSoon() {
    if (tried_ || loader_.joinable()) {
        return;
    }
    // The thread can drop its result: LoadMixer keeps the table, and Open finds it there.
    loader_ = std::thread([file = mixerFile_] {
        std::string ignored;
        LoadMixer(file, ignored);
    });
}

SdlAudioPlayer::~SdlAudioPlayer() {
    if (loader_.joinable()) {
        loader_.join();
    }
    if (quietWatch_.joinable()) {
        {
            // Set under the mutex, or the watcher could check the flag, miss the notification and
            // then sleep on, blocking join.
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        heard_.notify_all();
        quietWatch_.join();
    }
    if (!ready_) {
        return;
    }
    if (open_) {
        mix_->HaltChannel(-1);
        mix_->HaltMusic();
    }
    if (music_) {
        mix_->FreeMusic(music_);
    }
    for (auto& [name, chunk] : effects_) {
        if (chunk) {
            mix_->FreeChunk(chunk);
        }
    }
    if (open_) {
        mix_->CloseAudio();
    }
    mix_->Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Needs an open device, as the mixer converts to its format while loading. A failure is kept as
// null, so it is logged once and not tried again.
Mix_Chunk* SdlAudioPlayer::Effect(const std::string& name) {
    if (auto it = effects_.find(name); it != effects_.end()) {
        return it->second;
    }
    Mix_Chunk* chunk = nullptr;
    if (const std::string path = FindSoundFile(name); path.empty()) {
        engine::LogWarning("sound missing: " + name);
    } else if (chunk = mix_->LoadWAV(path.c_str()); !chunk) {
        engine::LogWarning("sound unreadable: " + path + " (" + SDL_GetError() + ")");
    }
    effects_[name] = chunk;
    return chunk;
}

void SdlAudioPlayer::PlayEffect(const std::string& name, float volume) {
    std::lock_guard lock(mutex_);
    if (!Open()) {
        return;
    }
    HeardNow();
    if (Mix_Chunk* chunk = Effect(name)) {
        // -1 takes a free channel; when all 16 are busy the result is -1 and the effect is
        // dropped.
        const int channel = mix_->PlayChannel(-1, chunk, 0);
        if (channel >= 0) {
            mix_->Volume(channel, MixVolume(volume));
        }
    }
}

void SdlAudioPlayer::PlayMusic(const std::string& name, bool loop, float volume) {
    std::lock_guard lock(mutex_);
    // Kept before Open so that MusicPlaying can answer from the name when there is no device.
    musicName_ = name;
    musicVolume_ = MixVolume(volume);
    if (!Open()) {
        return;
    }
    HeardNow();
    mix_->HaltMusic();
    if (music_) {
        mix_->FreeMusic(music_);
        music_ = nullptr;
    }
    const std::string path = FindSoundFile(name);
    if (path.empty()) {
        engine::LogWarning("music missing: " + name);
        return;
    }
    music_ = mix_->LoadMUS(path.c_str());
    if (!music_) {
        engine::LogWarning("music unreadable: " + path + " (" + SDL_GetError() + ")");
        return;
    }
    mix_->VolumeMusic(musicVolume_);
    mix_->PlayMusic(music_, loop ? -1 : 1);
}

void SdlAudioPlayer::StopMusic() {
    std::lock_guard lock(mutex_);
    musicName_.clear();
    if (open_) {
        mix_->HaltMusic();
    }
}

void SdlAudioPlayer::SetMusicVolume(float volume) {
    std::lock_guard lock(mutex_);
    musicVolume_ = MixVolume(volume);
    if (open_) {
        mix_->VolumeMusic(musicVolume_);
    }
}

bool SdlAudioPlayer::MusicPlaying() const {
    std::lock_guard lock(mutex_);
    if (open_) {
        return mix_->PlayingMusic() != 0;
    }
    // Without a device the request stands for the music, as it would on a silent phone; a
    // device closed for quiet had none playing.
    return !ready_ && !musicName_.empty();
}

}  // namespace platform
