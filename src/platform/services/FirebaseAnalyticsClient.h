#pragma once

#include <string>

#include "platform/services/AnalyticsParameter.h"

// The app-services analytics client. Each event is a line {"event", "params"} of
// analytics/firebase.jsonl, parameters in the order given.
namespace platform::FirebaseAnalyticsClient {

inline constexpr const char* kClient = "firebase";

void LogEvent(const std::string& name, const AnalyticsParameters& parameters = {});

}  // namespace platform::FirebaseAnalyticsClient
