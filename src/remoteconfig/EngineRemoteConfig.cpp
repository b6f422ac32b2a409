/*
 * Answers parameter reads from the engine's settings store, a singleton shared with other code.
 * Init registers one update listener; an update logs the count, rechecks readiness and gives a
 * waiting callback its single call. The typed reads go by the flag that the last Ready() call
 * stored, so before such a call they give 0, false or an empty string.
 */
#include "remoteconfig/EngineRemoteConfig.h"

#include <utility>

#include "platform/services/EngineRemoteSettings.h"
#include "util/VexaLog.h"

namespace remoteconfig {

EngineRemoteConfig::~EngineRemoteConfig() {
    // Without Init there is no listener to remove; after it, removal matters because the
    // listener's lambda captures this.
    if (inited) {
        platform::EngineRemoteSettings::Instance().RemoveUpdatedListener(listener_);
    }
}

void EngineRemoteConfig::Init() {
    if (inited) {
        return;
    }
    inited = true;
    listener_ = platform::EngineRemoteSettings::Instance().AddUpdatedListener([this] {
        util::VexaLog::Info("EngineRemoteConfig updated, settings count: " +
                            std::to_string(platform::EngineRemoteSettings::Instance().Count()));
        if (onReady_ && Ready()) {
            // The member is emptied before the call, so the callback runs once and may itself
            // register another.
            std::exchange(onReady_, nullptr)();
        }
    });
}

bool EngineRemoteConfig::CallWhenReady(std::function<void()> onReady) {
    onReady_ = std::move(onReady);
    return true;
}

bool EngineRemoteConfig::Ready() {
    ready = platform::EngineRemoteSettings::Instance().Count() > 0;
    return ready;
}

double EngineRemoteConfig::DoubleValue(const std::string& key) {
    const double value = ready ? platform::EngineRemoteSettings::Instance().GetFloat(key) : 0.0;
    util::VexaLog::Debug("EngineRemoteConfig DoubleValue key: " + key + ", value: " + std::to_string(value));
    return value;
}

bool EngineRemoteConfig::BoolValue(const std::string& key) {
    const bool value = ready && platform::EngineRemoteSettings::Instance().GetBool(key);
    util::VexaLog::Debug("EngineRemoteConfig BoolValue key: " + key +
                         ", value: " + (value ? "True" : "False"));
    return value;
}

std::string EngineRemoteConfig::StringValue(const std::string& key) {
    const std::string value = ready ? platform::EngineRemoteSettings::Instance().GetString(key) : "";
    util::VexaLog::Debug("EngineRemoteConfig StringValue key: " + key + ", value: " + value);
    return value;
}

}  // namespace remoteconfig
