#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace ads {

// What the ad network tells about the adapter that served (or failed to serve) an ad.
struct AdapterResponseInfo {
    std::string adSourceName;
    std::string adSourceInstanceName;
    std::string adapterClassName;
    int64_t latencyMillis = 0;
    std::optional<int> errorCode;  // set when the adapter reported an error
};

// The network's response information for one ad.
struct AdResponseInfo {
    std::string responseId;
    std::optional<AdapterResponseInfo> loadedAdapter;  // none when no adapter served the ad
    std::map<std::string, std::string> extras;
};

// A paid-event value as the network reports it.
struct AdValue {
    int64_t micros = 0;
    std::string currencyCode;

    double Value() const { return static_cast<double>(micros) / 1000000.0; }
};

// A failed load or show, with the response information when the network gave one.
struct AdError {
    int code = 0;
    std::string message;
    std::optional<AdResponseInfo> responseInfo;
};

}  // namespace ads
