#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

// The values that the ad network client hands to its callers. A real client fills them from its
// own library; the local stand-in makes them up from platform.json.
namespace platform::adnet {

enum class Format { Banner, Interstitial, Rewarded, RewardedInterstitial, AppOpen };

// The key of a format in platform.json and in log lines.
std::string FormatKey(Format format);

// The adapter that served (or failed to serve) an ad.
struct AdapterResponseInfo {
    std::string adapterClassName;
    std::string adSourceName;
    std::string adSourceInstanceName;
    int64_t latencyMillis = 0;
    std::optional<int> errorCode;
};

struct ResponseInfo {
    std::string responseId;
    std::optional<AdapterResponseInfo> loadedAdapter;
    std::map<std::string, std::string> extras;
};

// A paid event: the value in micros of the currency.
struct AdValue {
    int64_t micros = 0;
    std::string currencyCode;
};

struct AdError {
    int code = 0;
    std::string message;
    std::optional<ResponseInfo> responseInfo;
};

// Error codes of the client, as the real library numbers them.
inline constexpr int kErrorInternal = 0;
inline constexpr int kErrorInvalidRequest = 1;
inline constexpr int kErrorNoFill = 3;
inline constexpr int kErrorNotReady = 4;

struct Reward {
    std::string type = "coins";
    int amount = 1;
};

enum class AdapterState { NotReady = 0, Ready = 1 };

// Adapter class name -> state, as the client reports it when initialisation completes.
using InitializationStatus = std::map<std::string, AdapterState>;

// One advert request. Without the player's consent to personalised adverts it asks for
// non-personalised ones only.
struct AdRequest {
    bool nonPersonalized = false;
};

struct RequestConfiguration {
    std::vector<std::string> testDeviceIds;
};

}  // namespace platform::adnet
