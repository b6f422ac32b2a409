#pragma once

#include <cstdint>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/adnet/AdNetTypes.h"

namespace platform::adnet {

// How the local ad network behaves. Read from the section "ad_network" of platform.json; every
// key missing there is written back with its default, so a first run leaves an editable file.
struct AdNetSettings {
    // An adapter the network may serve from.
    struct Adapter {
        std::string className;
        std::string sourceName;
        std::string instanceName;
    };
    // Per ad unit overrides of the format's fill rate and latency (negative: not overridden).
    struct Unit {
        double fillRate = -1;
        double loadLatencySeconds = -1;
    };

    uint64_t seed = 20240601;
    double initLatencySeconds = 0.5;
    double loadLatencySeconds = 1.0;
    std::map<Format, double> fillRate = {{Format::Banner, 1.0},
                                         {Format::Interstitial, 0.9},
                                         {Format::Rewarded, 0.9},
                                         {Format::RewardedInterstitial, 0.9},
                                         {Format::AppOpen, 0.9}};
    std::map<Format, int64_t> paidMicros = {{Format::Banner, 1200},
                                            {Format::Interstitial, 32000},
                                            {Format::Rewarded, 58000},
                                            {Format::RewardedInterstitial, 41000},
                                            {Format::AppOpen, 21000}};
    std::map<std::string, Unit> units;
    std::string currencyCode = "USD";
    // Seconds before a full-screen advert can be closed (and a rewarded one pays out).
    double countdownSeconds = 5;
    std::vector<Adapter> adapters = {
        {"com.google.ads.mediation.admob.AdMobAdapter", "AdMob Network", "AdMob (default)"},
        {"com.google.ads.mediation.local.LocalTestAdapter", "Local Test Network", "Local Test (default)"}};
    // Written to the extras of every response as "mediation_group_name"; empty: not written.
    std::string mediationGroup = "Local test group";

    double FillRate(Format format, const std::string& unit) const;
    double LoadLatency(const std::string& unit) const;
    int64_t PaidMicros(Format format) const;

    nlohmann::json ToJson() const;
    // Values of `json` over the defaults; values of the wrong shape keep the default.
    static AdNetSettings FromJson(const nlohmann::json& json);
    // The section of platform.json, completed with the defaults.
    static AdNetSettings Load();
};

}  // namespace platform::adnet
