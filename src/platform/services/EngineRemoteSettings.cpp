/*
 * Holds remote settings read from a JSON file in one shared instance, built on the first call of
 * Instance. Load replaces all the values and then calls the listeners, so they already see the new
 * ones. The getters don't throw on a missing key or an unexpected type but fall back to a neutral
 * value or a text form.
 */
#include "platform/services/EngineRemoteSettings.h"

#include <vector>

#include "engine/Log.h"
#include "engine/OutsideJson.h"
#include "engine/Resources.h"
#include "platform/files/Files.h"

namespace platform {

EngineRemoteSettings& EngineRemoteSettings::Instance() {
    static EngineRemoteSettings settings;
    return settings;
}

// No listener can be registered yet, so this first read notifies nobody.
EngineRemoteSettings::EngineRemoteSettings() {
    Load();
}

std::string EngineRemoteSettings::FilePath() {
    return engine::GetResources().PersistentPath("engine_remote_settings.json");
}

void EngineRemoteSettings::Load() {
    // Cleared before the read, so a key gone from the file doesn't keep its old value.
    values_.clear();
    if (const auto text = ReadFile(FilePath())) {
        const nlohmann::json file = engine::ParseOutsideJson(*text, "engine remote settings");
        if (file.is_object()) {
            for (const auto& [key, value] : file.items()) {
                values_[key] = value;
            }
        } else {
            engine::LogWarning("engine remote settings: " + FilePath() + " is not a JSON object");
        }
    }
    // Works on a copy, so a listener may add or remove listeners without upsetting the loop. One
    // removed during the round is still called in it, and one added waits for the next Load.
    std::vector<std::function<void()>> notify;
    for (const auto& entry : listeners_) {
        notify.push_back(entry.second);
    }
    for (const auto& listener : notify) {
        listener();
    }
}

float EngineRemoteSettings::GetFloat(const std::string& key) const {
    const auto found = values_.find(key);
    // Integers convert too, but a number kept as text, such as "1.5", gives 0.
    return found != values_.end() && found->second.is_number() ? found->second.get<float>() : 0.0f;
}

bool EngineRemoteSettings::GetBool(const std::string& key) const {
    const auto found = values_.find(key);
    // Only a JSON true counts: 1 or "true" gives false.
    return found != values_.end() && found->second.is_boolean() && found->second.get<bool>();
}

std::string EngineRemoteSettings::GetString(const std::string& key) const {
    const auto found = values_.find(key);
    if (found == values_.end()) {
        return "";
    }
    // Other types come back as their JSON text: 3 as "3", true as "true".
    return found->second.is_string() ? found->second.get<std::string>() : found->second.dump();
}

EngineRemoteSettings::ListenerId EngineRemoteSettings::AddUpdatedListener(std::function<void()> listener) {
    // Ids count up from 1 and aren't reused after a removal, so an old id can't remove a newer
    // listener.
    const ListenerId id = next_++;
    listeners_[id] = std::move(listener);
    return id;
}

void EngineRemoteSettings::RemoveUpdatedListener(ListenerId id) {
    listeners_.erase(id);
}

}  // namespace platform
