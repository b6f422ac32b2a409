/*
 * Finds files by trying a name against an ordered list of folders, where the first match wins.
 * Text lookups go through the packaged folders and return the contents; picture lookups also try
 * the data folder and return a path. One current Resources object serves the whole process, and a
 * counter beside it grows with each replacement so that callers can notice stale data.
 */
#include "engine/Resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace engine {
namespace {

namespace fs = std::filesystem;

// A missing file or a folder gives nullopt, while an empty file gives an empty string, so callers
// can tell them apart.
std::optional<std::string> ReadWhole(const fs::path& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

bool IsFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

// Built from the default folders on first use, so GetResources works before SetResources has been
// called.
std::unique_ptr<Resources>& Slot() {
    static std::unique_ptr<Resources> r =
        std::make_unique<Resources>(KLONDIKE_DEFAULT_ASSETS_DIR, KLONDIKE_DEFAULT_DATA_DIR, ".");
    return r;
}

unsigned& Generation() {
    static unsigned generation = 0;
    return generation;
}

}  // namespace

Resources::Resources(std::string assetsDir, std::string dataDir, std::string persistentDir,
                     std::string artDir)
    : assetsDir_(std::move(assetsDir)),
      dataDir_(std::move(dataDir)),
      persistentDir_(std::move(persistentDir)),
      artDir_(std::move(artDir)) {}

void Resources::AddAssetsDir(std::string dir) {
    if (std::find(moreAssetsDirs_.begin(), moreAssetsDirs_.end(), dir) == moreAssetsDirs_.end()) {
        moreAssetsDirs_.push_back(std::move(dir));
    }
}

std::vector<std::string> Resources::PackagedDirs() const {
    // The order is the search priority: assets, then artwork, then the added folders in the order
    // they were added.
    std::vector<std::string> dirs{assetsDir_, artDir_};
    dirs.insert(dirs.end(), moreAssetsDirs_.begin(), moreAssetsDirs_.end());
    return dirs;
}

std::optional<std::string> Resources::LoadText(const std::string& name) const {
    for (const std::string& dir : PackagedDirs()) {
        // The folder outranks the extension: a .csv in an earlier folder wins over an exact name
        // in a later one.
        for (const char* ext : {"", ".json", ".txt", ".csv"}) {
            if (auto text = ReadWhole(fs::path(dir) / (name + ext))) {
                return text;
            }
        }
    }
    return std::nullopt;
}

std::optional<std::string> Resources::FindImage(const std::string& name) const {
    std::string path = name;
    if (path.rfind("file://", 0) == 0) {
        path = path.substr(7);
    }
    if (!path.empty() && path[0] == '/') {
        return IsFile(path) ? std::optional<std::string>(path) : std::nullopt;
    }
    // Whatever follows a dot in the last path part counts as an extension, so for "card.v2" no
    // .png or .jpg is tried.
    const bool hasExtension = fs::path(path).has_extension();
    std::vector<std::string> dirs = PackagedDirs();
    dirs.push_back(dataDir_);
    for (const std::string& dir : dirs) {
        if (IsFile(fs::path(dir) / path)) {
            return (fs::path(dir) / path).string();
        }
        if (hasExtension) {
            continue;
        }
        for (const char* ext : {".png", ".jpg"}) {
            const fs::path candidate = fs::path(dir) / (path + ext);
            if (IsFile(candidate)) {
                return candidate.string();
            }
        }
    }
    return std::nullopt;
}

std::string Resources::DataPath(const std::string& relative) const {
    return (fs::path(dataDir_) / relative).string();
}

std::string Resources::PersistentPath(const std::string& relative) const {
    return (fs::path(persistentDir_) / relative).string();
}

std::optional<std::string> Resources::ReadDataFile(const std::string& relative) const {
    return ReadWhole(fs::path(dataDir_) / relative);
}

Resources& GetResources() {
    return *Slot();
}

void SetResources(Resources resources) {
    // The old object is destroyed here, so references taken earlier from GetResources must not be
    // used afterwards.
    Slot() = std::make_unique<Resources>(std::move(resources));
    ++Generation();
}

unsigned ResourcesGeneration() {
    return Generation();
}

}  // namespace engine
