#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {

// The places files come from:
//  - packaged resources (templates, texts, settings), addressed by name without extension,
//    e.g. "Prefabs/UICard" or "Text/default", and beside them the artwork drawn at build time
//    (interface pictures, previews, theme layouts), addressed the same way;
//  - the read-only data folder of files shipped with the app (deal files, "Sound/", "bg/");
//  - the persistent folder where the app writes (the store, downloads, service files).
class Resources {
public:
    Resources(std::string assetsDir, std::string dataDir, std::string persistentDir,
              std::string artDir = KLONDIKE_DEFAULT_ART_DIR);

    const std::string& assetsDir() const { return assetsDir_; }
    const std::string& dataDir() const { return dataDir_; }
    const std::string& persistentDir() const { return persistentDir_; }
    const std::string& artDir() const { return artDir_; }
    // A further folder of packaged resources, searched after the assets folder (tests keep their
    // own templates in one).
    void AddAssetsDir(std::string dir);

    // Text of a packaged resource (or generated layout): tries the name as given, then with
    // .json, .txt and .csv.
    std::optional<std::string> LoadText(const std::string& name) const;
    // Path of a picture by name: a packaged resource, generated artwork or a data-folder file,
    // as named or with .png or .jpg added when the name has no extension; absolute paths (and
    // "file://" ones) as they are.
    std::optional<std::string> FindImage(const std::string& name) const;
    std::string DataPath(const std::string& relative) const;
    std::string PersistentPath(const std::string& relative) const;
    std::optional<std::string> ReadDataFile(const std::string& relative) const;

private:
    std::vector<std::string> PackagedDirs() const;

    std::string assetsDir_;
    std::vector<std::string> moreAssetsDirs_;
    std::string dataDir_;
    std::string persistentDir_;
    std::string artDir_;
};

// The resources of the running app (set by the app or a test).
Resources& GetResources();
void SetResources(Resources resources);
// Changes with every SetResources, so that what was read from earlier resources can be dropped.
unsigned ResourcesGeneration();

}  // namespace engine
