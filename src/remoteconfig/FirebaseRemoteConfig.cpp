/*
 * Feeds parameters from the remote-config client through a chain of callbacks: Init sets the local
 * defaults, their callback takes a first snapshot and starts the fetch, and a successful fetch
 * requests activation, marks the provider ready and tells the waiting callback. GetValue reads the
 * snapshot map, while the typed reads ask the client directly; both give empty values until the
 * fetch has succeeded. The callbacks capture this, so the provider must still exist when they run.
 */
#include "remoteconfig/FirebaseRemoteConfig.h"

#include <cstdio>
#include <utility>

#include "remoteconfig/DefaultsText.h"
#include "remoteconfig/FirebaseReady.h"
#include "util/VexaLog.h"

namespace remoteconfig {
namespace {

// Drops the fraction and lets the hours grow past two digits: 3725.9 gives 01:02:05, and the cache
// lifetime of 3600 gives 01:00:00.
std::string HoursMinutesSeconds(double seconds) {
    const long whole = static_cast<long>(seconds);
    char text[32];
    std::snprintf(text, sizeof(text), "%02ld:%02ld:%02ld", whole / 3600, whole / 60 % 60, whole % 60);
    return text;
}

}  // namespace

FirebaseRemoteConfig::FirebaseRemoteConfig(std::unique_ptr<platform::RemoteConfigClient> client)
    : client_(client ? std::move(client) : platform::RemoteConfigClient::FromPlatformSettings()) {}

void FirebaseRemoteConfig::Init() {
    // Leaving here touches neither the client nor isReady, so a later Init can still start the
    // chain once the flag is set.
    if (!FirebaseReady()) {
        return;
    }
    // Snapshot and fetch wait for the defaults' answer, so the first snapshot can already hold the
    // defaults.
    client_->SetDefaults(LoadDefaults(), [this] {
        SetAdConfigParams();
        FetchDataAsync(kFetchCacheSeconds);
    });
    util::VexaLog::Debug("FirebaseRemoteConfig Init.");
}

std::map<std::string, std::string> FirebaseRemoteConfig::LoadDefaults() {
    std::map<std::string, std::string> defaults;
    const auto text = DefaultsText::Load();
    if (!text) {
        return defaults;
    }
    DefaultsText::ForEachLine(
        *text,
        [](int index) {
            util::VexaLog::Warning("LoadDefaults default line : " + std::to_string(index) + " is empty!");
        },
        [&defaults](const DefaultsText::Line& line) {
            util::VexaLog::Info("LoadDefaults init key: " + line.key + ", val: " + line.value);
            if (!line.key.empty() && !line.value.empty()) {
                // emplace does not overwrite, which is what keeps the first value of a repeated
                // key.
                defaults.emplace(line.key, line.value);
            }
        });
    return defaults;
}

void FirebaseRemoteConfig::FetchDataAsync(double fetchDataCache) {
    util::VexaLog::Debug("Fetching emoteConfig data... fetchDataCache = " +
                         HoursMinutesSeconds(fetchDataCache));
    client_->Fetch(fetchDataCache, [this](platform::TaskOutcome outcome) { FetchComplete(outcome); });
}

// The task outcome is only logged. What happens next depends on the last fetch status in the
// client's info, and only Success makes the provider ready.
void FirebaseRemoteConfig::FetchComplete(platform::TaskOutcome outcome) {
    switch (outcome) {
        case platform::TaskOutcome::Canceled:
            util::VexaLog::Debug(" Fetch canceled.");
            break;
        case platform::TaskOutcome::Faulted:
            util::VexaLog::Debug(" Fetch encountered an error.");
            break;
        case platform::TaskOutcome::Completed:
            util::VexaLog::Debug(" Fetch completed successfully!");
            break;
    }
    const platform::ConfigInfo& info = client_->Info();
    switch (info.lastFetchStatus) {
        case platform::LastFetchStatus::Pending:
            util::VexaLog::Debug(" Latest Fetch call still pending.");
            break;
        case platform::LastFetchStatus::Failure:
            if (info.lastFetchFailureReason == platform::FetchFailureReason::Throttled) {
                util::VexaLog::Debug(" Fetch throttled until " + std::to_string(info.throttledEndTimeMs));
            } else if (info.lastFetchFailureReason == platform::FetchFailureReason::Error) {
                util::VexaLog::Debug(" Fetch failed for unknown reason");
            }
            break;
        case platform::LastFetchStatus::Success:
            client_->Activate([this](bool activated) {
                util::VexaLog::Debug(" Remote data loaded and ready (last fetch time " +
                                     std::to_string(client_->Info().fetchTimeMs) + ")." +
                                     " , ActivateFetched = " + (activated ? "True" : "False"));
                // The snapshot below may have been taken before the fetched values were active.
                SetAdConfigParams();
            });
            // Set before the callback runs, because the getters answer with empty values while it
            // is false; the snapshot is refreshed first too, so the callback can read through
            // GetValue.
            isReady = true;
            SetAdConfigParams();
            util::VexaLog::Debug("FirebaseRemoteConfig Fetch Complete");
            if (onReady_) {
                std::exchange(onReady_, nullptr)();
            }
            break;
    }
}

// Merges the client's values into the map and never removes an entry. A key whose value is now
// empty, or which the client no longer lists, keeps its last non-empty value.
void FirebaseRemoteConfig::SetAdConfigParams() {
    const std::vector<std::string> keys = client_->Keys();
    if (keys.empty()) {
        util::VexaLog::Info("keys is null");
        return;
    }
    for (const std::string& key : keys) {
        const std::string value = client_->GetValue(key).text;
        if (value.empty()) {
            continue;
        }
        const auto found = adConfigParams.find(key);
        if (found != adConfigParams.end()) {
            found->second = value;
            util::VexaLog::Debug("FirebaseRemoteConfig Update key: " + key + ", value: " + value);
        } else {
            adConfigParams.emplace(key, value);
            util::VexaLog::Debug("FirebaseRemoteConfig Add New key: " + key + ", value: " + value);
        }
    }
}

// Replaces a callback that is still waiting. Nothing is called from here even when isReady is
// already true, so a caller should ask Ready() first.
bool FirebaseRemoteConfig::CallWhenReady(std::function<void()> onReady) {
    onReady_ = std::move(onReady);
    return true;
}

std::string FirebaseRemoteConfig::GetValue(const std::string& key) {
    if (!isReady) {
        return "";
    }
    // Unlike StringValue, this reads the snapshot, so the two can differ when the client's value
    // has changed or become empty since the last merge.
    const auto found = adConfigParams.find(key);
    return found != adConfigParams.end() ? found->second : "";
}

double FirebaseRemoteConfig::DoubleValue(const std::string& key) {
    return isReady ? client_->GetValue(key).DoubleValue() : 0;
}

bool FirebaseRemoteConfig::BoolValue(const std::string& key) {
    return isReady && client_->GetValue(key).BooleanValue();
}

std::string FirebaseRemoteConfig::StringValue(const std::string& key) {
    return isReady ? client_->GetValue(key).text : "";
}

}  // namespace remoteconfig
