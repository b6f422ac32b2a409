/*
 * Forwards events to the Firebase client if Init found the app services ready, and drops them
 * otherwise. General events also pass through Accepts, which refuses names with a colon, while ad
 * and recommend events check readiness alone. Level and custom dimension calls are not overridden
 * and so do nothing here.
 */
#include "analytics/FirebaseAnalytics.h"

#include "platform/services/FirebaseAnalyticsClient.h"
#include "remoteconfig/FirebaseReady.h"

namespace analytics {

using platform::AnalyticsParameter;
using platform::AnalyticsParameters;
namespace client = platform::FirebaseAnalyticsClient;

void FirebaseAnalytics::Init() {
    // Readiness is read here and then kept; the event methods do not ask the services again.
    isReady = remoteconfig::FirebaseReady();
}

bool FirebaseAnalytics::Accepts(const std::string& eventName) const {
    return isReady && eventName.find(':') == std::string::npos;
}

void FirebaseAnalytics::OnEvent(const std::string& eventName) {
    if (Accepts(eventName)) {
        client::LogEvent(eventName);
    }
}

void FirebaseAnalytics::OnEvent(const std::string& eventName, float value) {
    if (Accepts(eventName)) {
        client::LogEvent(eventName, {AnalyticsParameter{eventName, static_cast<double>(value)}});
    }
}

void FirebaseAnalytics::OnEvent(const std::string& eventName,
                                const std::map<std::string, std::string>& values) {
    if (!Accepts(eventName)) {
        return;
    }
    AnalyticsParameters parameters;
    for (const auto& [name, value] : values) {
        parameters.push_back({name, value});
    }
    client::LogEvent(eventName, parameters);
}

void FirebaseAnalytics::OnAdEvent(const std::string& adForm, const std::string& adAction,
                                  const std::string& adType) {
    if (isReady) {
        // Form ADBanner, action Click and item "main" give the event ADBanner with the parameter
        // Click = "main".
        client::LogEvent(adForm, {AnalyticsParameter{adAction, adType}});
    }
}

void FirebaseAnalytics::OnRecommendEvent(const std::string& eventName, const std::string& value) {
    if (isReady) {
        client::LogEvent(eventName, {AnalyticsParameter{eventName, value}});
    }
}

}  // namespace analytics
