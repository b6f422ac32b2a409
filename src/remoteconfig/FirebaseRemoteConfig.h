#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/services/RemoteConfigClient.h"
#include "remoteconfig/RemoteConfigProvider.h"

namespace remoteconfig {

// Parameters from the app-services remote-config client: the local defaults as in-app defaults,
// then one fetch with a cache lifetime of an hour; ready once that fetch succeeded. A failed
// fetch leaves it not ready for the run.
class FirebaseRemoteConfig : public RemoteConfigProvider {
public:
    // Uses the client configured in platform.json when none is given.
    explicit FirebaseRemoteConfig(std::unique_ptr<platform::RemoteConfigClient> client = nullptr);

    void Init() override;
    bool Ready() override { return isReady; }
    std::string GetValue(const std::string& key) override;
    RemoteMode GetMode() const override { return RemoteMode::Firebase; }
    double DoubleValue(const std::string& key) override;
    bool BoolValue(const std::string& key) override;
    std::string StringValue(const std::string& key) override;
    // Told by the fetch's answer.
    bool CallWhenReady(std::function<void()> onReady) override;

    // The defaults resource as a map: empty keys and values are left out, the first of a
    // repeated key is kept.
    static std::map<std::string, std::string> LoadDefaults();

    static constexpr double kFetchCacheSeconds = 3600;

private:
    void FetchDataAsync(double fetchDataCache);
    void FetchComplete(platform::TaskOutcome outcome);
    void SetAdConfigParams();

    std::unique_ptr<platform::RemoteConfigClient> client_;
    bool isReady = false;
    std::function<void()> onReady_;
    std::map<std::string, std::string> adConfigParams;
};

}  // namespace remoteconfig
