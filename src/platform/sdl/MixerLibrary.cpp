/*
 * Fills a table of SDL2_mixer functions from a shared library opened at run time and keeps one
 * table per file name for the rest of the process.
 */
#include "platform/sdl/MixerLibrary.h"

#include <map>
#include <mutex>

#include "platform/dl/SharedLibrary.h"

namespace platform {

// The lock is held during loading, so a second thread asking for the same file waits and then
// finds the finished table. A failure is not stored, and the next call tries again.
const MixerLibrary* LoadMixer(const std::string& file, std::string& error) {
    static std::mutex mutex;
    static std::map<std::string, MixerLibrary> loaded;
    std::lock_guard lock(mutex);
    if (auto it = loaded.find(file); it != loaded.end()) {
        return &it->second;
    }
    SharedLibrary library(file);
    MixerLibrary mix;
    library.Bind(mix.Init, "Mix_Init");
    library.Bind(mix.Quit, "Mix_Quit");
    library.Bind(mix.OpenAudio, "Mix_OpenAudio");
    library.Bind(mix.CloseAudio, "Mix_CloseAudio");
    library.Bind(mix.AllocateChannels, "Mix_AllocateChannels");
    library.Bind(mix.LoadWAV, "Mix_LoadWAV");
    library.Bind(mix.FreeChunk, "Mix_FreeChunk");
    library.Bind(mix.PlayChannel, "Mix_PlayChannel");
    library.Bind(mix.Volume, "Mix_Volume");
    library.Bind(mix.HaltChannel, "Mix_HaltChannel");
    library.Bind(mix.Playing, "Mix_Playing");
    library.Bind(mix.LoadMUS, "Mix_LoadMUS");
    library.Bind(mix.FreeMusic, "Mix_FreeMusic");
    library.Bind(mix.PlayMusic, "Mix_PlayMusic");
    library.Bind(mix.HaltMusic, "Mix_HaltMusic");
    library.Bind(mix.VolumeMusic, "Mix_VolumeMusic");
    library.Bind(mix.PlayingMusic, "Mix_PlayingMusic");
    if (!library.Keep()) {
        error = library.error();
        return nullptr;
    }
    // Map nodes do not move, so pointers handed out earlier stay valid when another file is added.
    return &loaded.emplace(file, mix).first->second;
}

}  // namespace platform
