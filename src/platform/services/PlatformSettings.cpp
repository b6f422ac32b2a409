#include "platform/services/PlatformSettings.h"

#include "engine/Log.h"
#include "engine/Resources.h"
#include "platform/files/Files.h"

namespace platform {

std::string PlatformSettingsPath() {
    return engine::GetResources().PersistentPath("platform.json");
}

nlohmann::json PlatformSection(const std::string& name, const nlohmann::json& defaults) {
    const std::string path = PlatformSettingsPath();
    nlohmann::json file = nlohmann::json::object();
    if (const auto text = ReadFile(path)) {
        file = nlohmann::json::parse(*text, nullptr, false);
        if (!file.is_object()) {
            engine::LogWarning("platform.json is not a JSON object; using the defaults of '" + name + "'");
            return defaults;
        }
    }
    nlohmann::json& section = file[name];
    if (!section.is_object()) {
        section = nlohmann::json::object();
    }
    bool changed = false;
    for (const auto& [key, value] : defaults.items()) {
        if (!section.contains(key)) {
            section[key] = value;
            changed = true;
        }
    }
    if (changed && !WriteFileAtomic(path, file.dump(2) + "\n")) {
        engine::LogWarning("platform.json could not be written: " + path);
    }
    return section;
}

}  // namespace platform
