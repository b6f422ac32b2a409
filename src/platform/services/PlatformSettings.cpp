#include "platform/services/PlatformSettings.h"

#include "engine/Log.h"
#include "engine/Resources.h"
#include "platform/files/Files.h"

namespace platform {
namespace {

// Integers and fractions count as one kind: a developer may write 1 where 1.0 was the default.
bool SameKind(const nlohmann::json& value, const nlohmann::json& fallback) {
    return (value.is_number() && fallback.is_number()) || value.type() == fallback.type();
}

}  // namespace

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

}  // namespace platform
