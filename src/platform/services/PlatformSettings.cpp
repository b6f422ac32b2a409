#include "platform/services/PlatformSettings.h"

#include <filesystem>
#include <mutex>
#include <system_error>

#include "engine/Log.h"
#include "engine/OutsideJson.h"
#include "engine/Resources.h"
#include "platform/files/Files.h"
#include "platform/services/MainLoop.h"

namespace platform {
namespace {

// Integers and fractions count as one kind: a developer may write 1 where 1.0 was the default.
bool SameKind(const nlohmann::json& value, const nlohmann::json& fallback) {
    return (value.is_number() && fallback.is_number()) || value.type() == fallback.type();
}

// What the file held when it was last read or written; read again only when it changes.
struct Stamp {
    bool exists = false;
    std::filesystem::file_time_type time{};
    std::uintmax_t size = 0;
    bool operator==(const Stamp&) const = default;
};

Stamp StampOf(const std::string& path) {
    std::error_code error;
    Stamp stamp;
    stamp.time = std::filesystem::last_write_time(path, error);
    if (error) {
        return stamp;
    }
    stamp.size = std::filesystem::file_size(path, error);
    stamp.exists = !error;
    return stamp;
}

struct Cache {
    std::mutex mutex;
    std::string path;
    Stamp stamp;
    // Discarded when the file is not a JSON object.
    nlohmann::json file;
    int parses = 0;
    // Sections were added to `file` since it was last written.
    bool unwritten = false;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

// The file's contents, parsed again only when the file has changed since the last look.
nlohmann::json& Current(Cache& cache, const std::string& path) {
    const Stamp stamp = StampOf(path);
    if (cache.path == path && cache.stamp == stamp && cache.parses > 0) {
        return cache.file;
    }
    cache.path = path;
    cache.stamp = stamp;
    ++cache.parses;
    cache.file = nlohmann::json::object();
    if (const auto text = ReadFile(path)) {
        cache.file = engine::ParseOutsideJson(*text, "platform.json");
        if (!cache.file.is_object()) {
            cache.file = nlohmann::json(nlohmann::json::value_t::discarded);
        }
    }
    return cache.file;
}

// The section with its defaults filled in; `added` tells whether the file must be written.
nlohmann::json ReadSection(const std::string& name, const nlohmann::json& defaults, bool& added) {
    const std::string path = PlatformSettingsPath();
    Cache& cache = TheCache();
    const std::lock_guard lock(cache.mutex);
    nlohmann::json& file = Current(cache, path);
    if (!file.is_object()) {
        engine::LogWarning("platform.json is not a JSON object; using the defaults of '" + name + "'");
        return defaults;
    }
    nlohmann::json& section = file[name];
    bool changed = false;
    if (!section.is_object()) {
        if (!section.is_null()) {
            engine::LogWarning("platform.json: '" + name + "' is not an object; replaced by its defaults");
        }
        section = nlohmann::json::object();
        changed = true;
    }
    for (const auto& [key, value] : defaults.items()) {
        if (!section.contains(key)) {
            section[key] = value;
            changed = true;
        }
    }
    if (changed) {
        cache.unwritten = true;
        added = true;
    }
    // The stand-ins read their keys as the type of the default; a value of another type is
    // answered with the default and left in the file for the developer to correct.
    nlohmann::json answer = section;
    for (const auto& [key, value] : defaults.items()) {
        if (!SameKind(answer[key], value)) {
            engine::LogWarning("platform.json: '" + name + "." + key + "' has the wrong type; using " +
                               value.dump());
            answer[key] = value;
        }
    }
    return answer;
}

void WriteAdded() {
    Cache& cache = TheCache();
    const std::lock_guard lock(cache.mutex);
    if (!cache.unwritten || !cache.file.is_object()) {
        return;
    }
    cache.unwritten = false;
    if (WriteFileAtomic(cache.path, cache.file.dump(2) + "\n")) {
        cache.stamp = StampOf(cache.path);
    } else {
        engine::LogWarning("platform.json could not be written: " + cache.path);
    }
}

}  // namespace

std::string PlatformSettingsPath() {
    return engine::GetResources().PersistentPath("platform.json");
}

int PlatformSettingsParses() {
    Cache& cache = TheCache();
    const std::lock_guard lock(cache.mutex);
    return cache.parses;
}

nlohmann::json PlatformSection(const std::string& name, const nlohmann::json& defaults) {
    bool added = false;
    nlohmann::json answer = ReadSection(name, defaults, added);
    if (added) {
        RunAtEndOfFrame(WriteAdded);
    }
    return answer;
}

}  // namespace platform
