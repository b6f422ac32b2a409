#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "adconfig/AdConfig.h"
#include "adconfig/RemoteConfigMode.h"
#include "platform/headless/HeadlessPlatform.h"
#include "remoteconfig/RemoteConfigProvider.h"

// A ready provider answering the values a test gives, in the mode the ad configuration wants.
class FakeRemoteConfig : public remoteconfig::RemoteConfigProvider {
public:
    explicit FakeRemoteConfig(std::map<std::string, std::string> values) : values_(std::move(values)) {}
    bool Ready() override { return true; }
    std::string GetValue(const std::string& key) override { return StringValue(key); }
    std::string StringValue(const std::string& key) override {
        const auto found = values_.find(key);
        return found != values_.end() ? found->second : "";
    }
    bool BoolValue(const std::string& key) override { return StringValue(key) == "true"; }
    remoteconfig::RemoteMode GetMode() const override { return ads::REMOTECONFIG_MODE; }

private:
    std::map<std::string, std::string> values_;
};

// Starts the ad configuration on these values; it is ready after the next frame.
inline void StartAdConfig(std::map<std::string, std::string> values) {
    ads::AdConfig::Instance()->Init(
        std::vector<ads::AdConfig::Provider>{std::make_shared<FakeRemoteConfig>(std::move(values))});
}
