#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace platform {

// Where the stand-in of an analytics client keeps its events: "analytics/<client>.jsonl" in the
// persistent folder, one JSON object per line, oldest first.
std::string AnalyticsLinesPath(const std::string& client);

// Appends one event line, with its Unix time added as "time".
void AppendAnalyticsLine(const std::string& client, nlohmann::ordered_json line);

}  // namespace platform
