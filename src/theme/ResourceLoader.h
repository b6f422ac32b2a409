#pragma once

#include <functional>
#include <map>
#include <string>

#include "data/Singleton.h"
#include "engine/Task.h"
#include "theme/Texture.h"

namespace theme {

// Loads the full-size background pictures from the data folder, each file once: every picture
// delivered is kept by its path relative to the data folder for the rest of the run.
class ResourceLoader : public data::Singleton<ResourceLoader> {
public:
    using OnLoaded = std::function<void(Texture)>;

    std::map<std::string, Texture> cacheTexture;

    // Starts LoadTexture of "bg/" + filename.
    void LoadBackdrop(const std::string& filename, OnLoaded onLoaded);
    // Starts the routine below on the loader's own node.
    void LoadTexture(const std::string& path, OnLoaded onLoaded);
    // Delivers the picture at `path` of the data folder to `onLoaded` (null when the file is
    // missing or not a picture): at once from the cache, else after the request completes.
    engine::Task LoadTextureRoutine(std::string path, OnLoaded onLoaded);
    // The file address of `path` inside the data folder.
    static std::string UriForStreamingAssets(const std::string& path);

    // How many files the loader has read (each request that missed the cache reads one).
    int fileReads() const { return fileReads_; }

private:
    int fileReads_ = 0;
};

}  // namespace theme
