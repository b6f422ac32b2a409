#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {

enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Invalid, Throttled, Error };
// How an asynchronous call of the client ended.
enum class TaskOutcome { Completed, Faulted, Canceled };

struct ConfigInfo {
    int64_t fetchTimeMs = 0;  // Unix milliseconds of the last successful fetch, 0 when none
    LastFetchStatus lastFetchStatus = LastFetchStatus::Failure;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
    int64_t throttledEndTimeMs = 0;
};

// One parameter as the client answers it: the text, with the client's own conversions.
struct ConfigValue {
    std::string text;

    // "1", "true", "t", "yes", "y" and "on" (any case) are true; everything else is false.
    bool BooleanValue() const;
    // The number the whole text spells (white space around it allowed), else 0.
    double DoubleValue() const;
};

// The remote-config client: in-app defaults, a fetch of a JSON object of key to value over HTTP
// GET from a configured address, and activation of the fetched values. Fetched values are kept
// in "remote_config/fetched.json" of the persistent folder with their fetch time, so that a fetch
// within the cache lifetime is answered without the network, across runs. Answers arrive on the
// main loop. An empty address makes every fetch fail.
class RemoteConfigClient {
public:
    explicit RemoteConfigClient(std::string address);
    ~RemoteConfigClient();
    RemoteConfigClient(const RemoteConfigClient&) = delete;
    RemoteConfigClient& operator=(const RemoteConfigClient&) = delete;

    // A client for the address in the section "remote_config" of platform.json (empty by default).
    static std::unique_ptr<RemoteConfigClient> FromPlatformSettings();

    const std::string& address() const { return address_; }

    void SetDefaults(std::map<std::string, std::string> defaults, std::function<void()> done);
    // Fetches unless a fetch within `cacheSeconds` succeeded; `done` gets the outcome.
    void Fetch(double cacheSeconds, std::function<void(TaskOutcome)> done);
    // Makes the fetched values the active ones; `done` learns whether anything was activated.
    void Activate(std::function<void(bool)> done);

    // Keys of the active and default values, sorted.
    std::vector<std::string> Keys() const;
    // The active value, else the default, else an empty text.
    ConfigValue GetValue(const std::string& key) const;
    const ConfigInfo& Info() const { return info_; }

private:
    void Finish(bool success, std::function<void(TaskOutcome)> done);
    void SaveFetched() const;
    void LoadFetched();

    std::string address_;
    std::map<std::string, std::string> defaults_;
    std::map<std::string, std::string> fetched_;
    std::map<std::string, std::string> active_;
    bool hasFetched_ = false;
    ConfigInfo info_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace platform
