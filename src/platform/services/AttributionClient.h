#pragma once

#include <map>
#include <string>

// The attribution client. Each call is a line of analytics/appsflyer.jsonl: {"type": "init",
// "app_id"} (the key is never written), {"type": "debug", "on"}, {"type": "start"} or
// {"type": "event", "event", "values"}. Its log lines go to the engine log.
namespace platform::AttributionClient {

inline constexpr const char* kClient = "appsflyer";

void Init(const std::string& devKey, const std::string& appId);
void SetIsDebug(bool on);
void Start();
void SendEvent(const std::string& name, const std::map<std::string, std::string>& values);
// The client's own log: "AppsFlyer " + method + ": " + text.
void Log(const std::string& method, const std::string& text);

}  // namespace platform::AttributionClient
