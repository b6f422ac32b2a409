#pragma once

#include <SDL_mixer.h>

#include <string>

namespace platform {

// The functions of SDL2_mixer the audio player calls. The mixer is opened at the first sound
// instead of being linked: it pulls in a dozen decoders (one builds tables in its constructor),
// which would all load before main.
struct MixerLibrary {
    decltype(&Mix_Init) Init = nullptr;
    decltype(&Mix_Quit) Quit = nullptr;
    decltype(&Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&Mix_LoadWAV) LoadWAV = nullptr;
    decltype(&Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&Mix_PlayChannel) PlayChannel = nullptr;
    decltype(&Mix_Volume) Volume = nullptr;
    decltype(&Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&Mix_Playing) Playing = nullptr;
    decltype(&Mix_LoadMUS) LoadMUS = nullptr;
    decltype(&Mix_FreeMusic) FreeMusic = nullptr;
    decltype(&Mix_PlayMusic) PlayMusic = nullptr;
    decltype(&Mix_HaltMusic) HaltMusic = nullptr;
    decltype(&Mix_VolumeMusic) VolumeMusic = nullptr;
    decltype(&Mix_PlayingMusic) PlayingMusic = nullptr;
};

// The soname of the SDL2_mixer the game is built against.
constexpr const char* kMixerFile = "libSDL2_mixer-2.0.so.0";

// The mixer in `file`, loaded once per process; null with `error` set when the library or one
// of its functions is missing.
const MixerLibrary* LoadMixer(const std::string& file, std::string& error);

}  // namespace platform
