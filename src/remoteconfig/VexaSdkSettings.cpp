/*
 * Loads the framework settings from a JSON resource once and keeps the result for the process.
 * Instance fills a function-local slot through Parse and hands out a pointer into it; ReadBool and
 * the mode check let a bad field fall back to its default without losing the others.
 */
#include "remoteconfig/VexaSdkSettings.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/OutsideJson.h"
#include "engine/Resources.h"
#include "util/VexaLog.h"

namespace remoteconfig {
namespace {

struct Loaded {
    // Kept apart from settings so that a failed load also counts as done and is not tried again.
    bool done = false;
    std::optional<VexaSdkSettings> settings;
};

Loaded& Slot() {
    static Loaded loaded;
    return loaded;
}

void ReadBool(const nlohmann::json& json, const char* name, bool& field) {
    const auto found = json.find(name);
    // Only a real JSON boolean is taken; 1 or "true" leaves the field as it was.
    if (found != json.end() && found->is_boolean()) {
        field = found->get<bool>();
    }
}

const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

}  // namespace

std::optional<VexaSdkSettings> VexaSdkSettings::Parse(const std::string& text) {
    const nlohmann::json json = engine::ParseOutsideJson(text, "VexaSdk/Settings");
    if (!json.is_object()) {
        return std::nullopt;
    }
    VexaSdkSettings settings;
    ReadBool(json, "isDebugLogEnable", settings.isDebugLogEnable);
    ReadBool(json, "isInfoLogEnable", settings.isInfoLogEnable);
    ReadBool(json, "isWarringLogEnable", settings.isWarringLogEnable);
    ReadBool(json, "isExceptionLogEnable", settings.isExceptionLogEnable);
    ReadBool(json, "isLogEnable", settings.isLogEnable);
    ReadBool(json, "isAdmobOpenbidding", settings.isAdmobOpenbidding);
    const auto mode = json.find("remoteConfigMode");
    if (mode != json.end() && mode->is_number_integer()) {
        // Read as 64 bits and range-checked before the cast, since narrowing first would turn
        // 4294967298 into 2, a valid mode. A number such as 2.0 is not an integer to the JSON
        // library and is skipped above.
        const auto value = mode->get<int64_t>();
        if (value >= 0 && value <= static_cast<int64_t>(RemoteMode::Firebase)) {
            settings.remoteConfigMode = static_cast<RemoteMode>(value);
        }
    }
    return settings;
}

const VexaSdkSettings* VexaSdkSettings::Instance() {
    Loaded& loaded = Slot();
    if (!loaded.done) {
        loaded.done = true;
        if (const auto text = engine::GetResources().LoadText(kResource)) {
            loaded.settings = Parse(*text);
            // Only a text that fails to parse is logged here; a missing resource just gives null.
            if (!loaded.settings) {
                engine::LogError(std::string("Error getting Settings: ") + kResource +
                                 " is not a JSON object");
            }
        }
    }
    return loaded.settings ? &*loaded.settings : nullptr;
}

// Destroys the stored settings, so pointers obtained earlier from Instance must not be used
// afterwards.
void VexaSdkSettings::ResetForTests() {
    Slot() = Loaded{};
}

void VexaSdkSettings::LogInfo() const {
    util::VexaLog::IntegrationLog(std::string("Setting, isDebugLogEnable : ") + TrueFalse(isDebugLogEnable) +
                                  " , isInfoLogEnable : " + TrueFalse(isInfoLogEnable) +
                                  " , isWarringLogEnable : " + TrueFalse(isWarringLogEnable) +
                                  " , isExceptionLogEnable : " + TrueFalse(isExceptionLogEnable) +
                                  " , remoteConfigMode : " + RemoteModeName(remoteConfigMode) +
                                  " , isAdmobOpenbidding : " + TrueFalse(isAdmobOpenbidding));
}

}  // namespace remoteconfig
