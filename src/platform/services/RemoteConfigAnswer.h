#pragma once

#include <cstddef>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

namespace platform {

// A few kilobytes in practice; far larger answers would stall the game while they are read.
inline constexpr size_t kMaxRemoteConfigAnswerBytes = 1 << 20;

// What a fetched remote-configuration answer holds: the values of its object, or why it was
// refused (not a JSON object, or nested too deep).
struct RemoteConfigAnswer {
    std::map<std::string, std::string> values;
    std::string refused;
};

// Reads an answer; safe on any thread, so that a large answer costs the game no frame.
RemoteConfigAnswer ReadRemoteConfigAnswer(const std::string& text);

// A value of the fetched object as text: strings as they are, anything else as its JSON text.
std::string RemoteConfigValueText(const nlohmann::json& value);

}  // namespace platform
