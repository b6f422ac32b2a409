/*
 * Turns an event's typed parameters into one JSON object and appends it as a line.
 */
#include "platform/services/FirebaseAnalyticsClient.h"

#include "platform/services/AnalyticsLines.h"

namespace platform::FirebaseAnalyticsClient {

void LogEvent(const std::string& name, const AnalyticsParameters& parameters) {
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const AnalyticsParameter& parameter : parameters) {
        // Each value keeps its own type, so an integer 5 is written as 5 and a double as 5.0. A
        // repeated name overwrites the earlier value.
        std::visit([&](const auto& value) { params[parameter.name] = value; }, parameter.value);
    }
    AppendAnalyticsLine(kClient, {{"event", name}, {"params", params}});
}

}  // namespace platform::FirebaseAnalyticsClient
