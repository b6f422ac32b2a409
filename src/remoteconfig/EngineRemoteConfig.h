#pragma once

#include <string>

#include "remoteconfig/RemoteConfigProvider.h"

namespace remoteconfig {

// Parameters from the engine's remote-settings store; ready while the store holds any setting.
// Typed reads answer from the store only after a Ready() call found it ready.
class EngineRemoteConfig : public RemoteConfigProvider {
public:
    ~EngineRemoteConfig() override;

    void Init() override;
    bool Ready() override;
    std::string GetValue(const std::string& key) override { return StringValue(key); }
    RemoteMode GetMode() const override { return RemoteMode::Engine; }
    double DoubleValue(const std::string& key) override;
    bool BoolValue(const std::string& key) override;
    std::string StringValue(const std::string& key) override;
    // Told by the store's update listener.
    bool CallWhenReady(std::function<void()> onReady) override;

private:
    bool inited = false;
    bool ready = false;
    int listener_ = 0;
    std::function<void()> onReady_;
};

}  // namespace remoteconfig
