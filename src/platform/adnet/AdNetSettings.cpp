/*
 * Converts the ad network's settings to and from JSON and answers lookups of fill rate, latency
 * and paid value. Load passes the defaults from ToJson to PlatformSection and gives the section it
 * returns to FromJson, which starts from the defaults again and replaces only what it can read. A
 * value of the wrong type therefore costs that one setting, not the whole section.
 */
#include "platform/adnet/AdNetSettings.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <type_traits>
#include <utility>

#include "platform/services/PlatformSettings.h"

namespace platform::adnet {
namespace {

// Reading and writing both loop over this list, so a new format must be added here and in
// FormatKey to appear in the JSON.
constexpr Format kFormats[] = {Format::Banner, Format::Interstitial, Format::Rewarded,
                               Format::RewardedInterstitial, Format::AppOpen};

// Returns the fallback for a missing key, a value that is no number, or one outside the range of
// an integral T. A seed of -1, for example, keeps the default because uint64_t cannot hold it.
template <typename T>
T ReadNumber(const nlohmann::json& json, const char* key, T fallback) {
    const auto found = json.find(key);
    if (found == json.end() || !found->is_number()) {
        return fallback;
    }
    if constexpr (std::is_integral_v<T>) {
        // A number the integer cannot hold would not convert safely; the fallback stands.
        if (found->is_number_unsigned()) {
            return std::in_range<T>(found->get<uint64_t>()) ? found->get<T>() : fallback;
        }
        if (found->is_number_integer()) {
            return std::in_range<T>(found->get<int64_t>()) ? found->get<T>() : fallback;
        }
        // A fraction is cut off, so 1200.7 reads as 1200. The upper bound is exclusive because the
        // largest int64_t rounds up to 2^63 as a double, and converting that value back would
        // overflow.
        const double value = found->get<double>();
        const bool fits = value >= static_cast<double>(std::numeric_limits<T>::lowest()) &&
                          value < static_cast<double>(std::numeric_limits<T>::max());
        return fits ? static_cast<T>(value) : fallback;
    }
    return found->get<T>();
}

std::string ReadText(const nlohmann::json& json, const char* key, const std::string& fallback) {
    const auto found = json.find(key);
    return found != json.end() && found->is_string() ? found->get<std::string>() : fallback;
}

// Each format's present value serves as its fallback, so a section that names only "banner" leaves
// the other four alone. Keys that match no format are ignored.
template <typename T>
void ReadPerFormat(const nlohmann::json& json, const char* key, std::map<Format, T>& values) {
    const auto found = json.find(key);
    if (found == json.end() || !found->is_object()) {
        return;
    }
    for (Format format : kFormats) {
        values[format] = ReadNumber<T>(*found, FormatKey(format).c_str(), values[format]);
    }
}

}  // namespace

std::string FormatKey(Format format) {
    switch (format) {
        case Format::Banner:
            return "banner";
        case Format::Interstitial:
            return "interstitial";
        case Format::Rewarded:
            return "rewarded";
        case Format::RewardedInterstitial:
            return "rewarded_interstitial";
        case Format::AppOpen:
            return "app_open";
    }
    // Reached only by a value outside the enumeration.
    return "unknown";
}

// The unit's own rate comes before the format's. Zero counts as an override: a unit set to 0 never
// fills, even where its format has 0.9. A format without an entry gives 0.
double AdNetSettings::FillRate(Format format, const std::string& unit) const {
    const auto found = units.find(unit);
    if (found != units.end() && found->second.fillRate >= 0) {
        return found->second.fillRate;
    }
    const auto rate = fillRate.find(format);
    return rate != fillRate.end() ? rate->second : 0;
}

// Works like FillRate, but falls back to one latency shared by all formats.
double AdNetSettings::LoadLatency(const std::string& unit) const {
    const auto found = units.find(unit);
    if (found != units.end() && found->second.loadLatencySeconds >= 0) {
        return found->second.loadLatencySeconds;
    }
    return loadLatencySeconds;
}

int64_t AdNetSettings::PaidMicros(Format format) const {
    const auto found = paidMicros.find(format);
    return found != paidMicros.end() ? found->second : 0;
}

nlohmann::json AdNetSettings::ToJson() const {
    nlohmann::json json;
    json["seed"] = seed;
    json["init_latency_seconds"] = initLatencySeconds;
    json["load_latency_seconds"] = loadLatencySeconds;
    for (Format format : kFormats) {
        json["fill_rate"][FormatKey(format)] = FillRate(format, "");
        json["paid_micros"][FormatKey(format)] = PaidMicros(format);
    }
    // Set explicitly so that the key is written as an empty object even when there are no units.
    json["ad_units"] = nlohmann::json::object();
    for (const auto& [id, unit] : units) {
        nlohmann::json& entry = json["ad_units"][id];
        entry = nlohmann::json::object();
        // Negative values mean "not overridden" and are left out; FromJson turns the missing key
        // back into -1, so the round trip keeps the meaning.
        if (unit.fillRate >= 0) {
            entry["fill_rate"] = unit.fillRate;
        }
        if (unit.loadLatencySeconds >= 0) {
            entry["load_latency_seconds"] = unit.loadLatencySeconds;
        }
    }
    json["currency"] = currencyCode;
    json["countdown_seconds"] = countdownSeconds;
    json["adapters"] = nlohmann::json::array();
    for (const Adapter& adapter : adapters) {
        // The JSON library turns a list of pairs that each begin with a string into an object, so
        // every adapter becomes one object with three keys.
        json["adapters"].push_back({{"class", adapter.className},
                                    {"source", adapter.sourceName},
                                    {"instance", adapter.instanceName}});
    }
    json["mediation_group"] = mediationGroup;
    return json;
}

AdNetSettings AdNetSettings::FromJson(const nlohmann::json& json) {
    AdNetSettings s;
    if (!json.is_object()) {
        return s;
    }
    s.seed = ReadNumber<uint64_t>(json, "seed", s.seed);
    s.initLatencySeconds = ReadNumber<double>(json, "init_latency_seconds", s.initLatencySeconds);
    s.loadLatencySeconds = ReadNumber<double>(json, "load_latency_seconds", s.loadLatencySeconds);
    ReadPerFormat(json, "fill_rate", s.fillRate);
    ReadPerFormat(json, "paid_micros", s.paidMicros);
    if (const auto units = json.find("ad_units"); units != json.end() && units->is_object()) {
        for (const auto& [id, entry] : units->items()) {
            if (entry.is_object()) {
                // Filled in the order of Unit's fields: fill rate, then latency.
                s.units[id] = {ReadNumber<double>(entry, "fill_rate", -1),
                               ReadNumber<double>(entry, "load_latency_seconds", -1)};
            }
        }
    }
    s.currencyCode = ReadText(json, "currency", s.currencyCode);
    s.countdownSeconds = ReadNumber<double>(json, "countdown_seconds", s.countdownSeconds);
    if (const auto adapters = json.find("adapters"); adapters != json.end() && adapters->is_array()) {
        // Collected apart from the defaults, since a list that is read replaces them as a whole.
        // If no entry is an object with a "class", as in an empty array, the default adapters
        // stay.
        std::vector<Adapter> read;
        for (const auto& entry : *adapters) {
            if (entry.is_object() && entry.contains("class")) {
                read.push_back({ReadText(entry, "class", ""), ReadText(entry, "source", ""),
                                ReadText(entry, "instance", "")});
            }
        }
        if (!read.empty()) {
            s.adapters = std::move(read);
        }
    }
    s.mediationGroup = ReadText(json, "mediation_group", s.mediationGroup);
    return s;
}

AdNetSettings AdNetSettings::Load() {
    return FromJson(PlatformSection("ad_network", AdNetSettings().ToJson()));
}

}  // namespace platform::adnet
