/*
 * Turns a relative path into a file address, checks the picture and hands it to a callback,
 * keeping successful results in cacheTexture. LoadBackdrop and LoadTexture both end in
 * LoadTextureRoutine, which runs as a task on the loader's node.
 */
#include "theme/ResourceLoader.h"

#include <filesystem>
#include <fstream>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/widgets/ImageSize.h"

namespace theme {

void ResourceLoader::LoadBackdrop(const std::string& filename, OnLoaded onLoaded) {
    LoadTexture("bg/" + filename, std::move(onLoaded));
}

void ResourceLoader::LoadTexture(const std::string& path, OnLoaded onLoaded) {
    node()->StartTask(LoadTextureRoutine(path, std::move(onLoaded)));
}

// The parameters are taken by value because the coroutine still uses them after suspending, when
// the caller's objects may be gone.
engine::Task ResourceLoader::LoadTextureRoutine(std::string path, OnLoaded onLoaded) {
    if (auto it = cacheTexture.find(path); it != cacheTexture.end()) {
        // Copied out, so a callback that changes the public map can't invalidate it.
        Texture cached = it->second;
        if (onLoaded) {
            onLoaded(cached);
        }
        co_await engine::NextFrame();
        co_return;
    }
    const std::string uri = UriForStreamingAssets(path);
    // The request completes on a later frame, as a platform request would.
    co_await engine::NextFrame();
    // Counted before the checks, so failed attempts count too.
    ++fileReads_;
    // rfind at position 0 tests for the prefix, whose 7 characters are then cut off.
    const std::string file = uri.rfind("file://", 0) == 0 ? uri.substr(7) : uri;
    std::error_code ec;
    Texture texture;
    if (!std::filesystem::is_regular_file(file, ec)) {
        engine::LogError("LoadTexture: cannot open " + uri);
    } else if (const auto size = engine::ImageSize(file); !size || size->x <= 0 || size->y <= 0) {
        engine::LogError("LoadTexture: not a picture: " + uri);
    } else {
        texture = std::make_shared<TextureData>(TextureData{file, *size});
    }
    if (onLoaded) {
        onLoaded(texture);
    }
    // Failures aren't cached, so a later request tries the file again.
    if (texture) {
        cacheTexture.emplace(path, texture);
    }
}

std::string ResourceLoader::UriForStreamingAssets(const std::string& path) {
    const std::string joined = (std::filesystem::path(engine::GetResources().dataDir()) / path).string();
    const std::string uri = "file://" + std::filesystem::absolute(joined).lexically_normal().string();
    engine::Log("UriForStreamingAssets:" + uri.substr(7));
    return uri;
}

}  // namespace theme
