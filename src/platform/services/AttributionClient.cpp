/*
 * Records attribution calls as lines tagged by "type" through AppendAnalyticsLine, and keeps no
 * state, so calls are written in whatever order they come. Log is the exception: its text goes to
 * the engine log, not to the events file.
 */
#include "platform/services/AttributionClient.h"

#include "engine/Log.h"
#include "platform/services/AnalyticsLines.h"

namespace platform::AttributionClient {

void Init(const std::string& /*devKey*/, const std::string& appId) {
    AppendAnalyticsLine(kClient, {{"type", "init"}, {"app_id", appId}});
}

void SetIsDebug(bool on) {
    AppendAnalyticsLine(kClient, {{"type", "debug"}, {"on", on}});
}

void Start() {
    AppendAnalyticsLine(kClient, {{"type", "start"}});
}

// The map becomes a nested JSON object with its keys in sorted order.
void SendEvent(const std::string& name, const std::map<std::string, std::string>& values) {
    AppendAnalyticsLine(kClient, {{"type", "event"}, {"event", name}, {"values", values}});
}

void Log(const std::string& method, const std::string& text) {
    engine::Log("AppsFlyer " + method + ": " + text);
}

}  // namespace platform::AttributionClient
