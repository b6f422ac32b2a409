#pragma once

#include <functional>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

namespace platform {

// The engine's remote-settings store: the JSON object of "engine_remote_settings.json" in the
// persistent folder, key to number, boolean or text. Read when first used and again on Load,
// which tells the update listeners.
class EngineRemoteSettings {
public:
    using ListenerId = int;

    static EngineRemoteSettings& Instance();

    // Reads the file again (a missing or unreadable file holds no settings) and notifies.
    void Load();

    int Count() const { return static_cast<int>(values_.size()); }
    float GetFloat(const std::string& key) const;
    bool GetBool(const std::string& key) const;
    std::string GetString(const std::string& key) const;

    ListenerId AddUpdatedListener(std::function<void()> listener);
    void RemoveUpdatedListener(ListenerId id);

    static std::string FilePath();

private:
    EngineRemoteSettings();

    std::map<std::string, nlohmann::json> values_;
    std::map<ListenerId, std::function<void()>> listeners_;
    ListenerId next_ = 1;
};

}  // namespace platform
