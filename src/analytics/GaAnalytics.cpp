/*
 * Turns reports into calls of the game-analytics client: levels become progression events, and
 * named, ad and recommend events become design events. A design event is identified by one string,
 * so names and text values are packed into it with colons between them. Init starts the client and
 * belongs before the reports, an order AnalyticsManager keeps.
 */
#include "analytics/GaAnalytics.h"

#include "platform/services/GameAnalyticsClient.h"
#include "util/VexaLog.h"

namespace analytics {

namespace ga = platform::GameAnalyticsClient;

void GaAnalytics::Init() {
    ga::Initialize();
    isReady = true;
}

void GaAnalytics::StartLevel(const std::string& level01, const std::string& level02) {
    ga::AddProgressionEvent(ga::ProgressionStatus::Start, level01, level02);
}

void GaAnalytics::FinishLevel(const std::string& level01, const std::string& level02, int score) {
    ga::AddProgressionEvent(ga::ProgressionStatus::Complete, level01, level02, score);
}

void GaAnalytics::FinishLevel(const std::string& level01, const std::string& level02) {
    ga::AddProgressionEvent(ga::ProgressionStatus::Complete, level01, level02);
}

void GaAnalytics::FailLevel(const std::string& level01, const std::string& level02) {
    ga::AddProgressionEvent(ga::ProgressionStatus::Fail, level01, level02);
}

void GaAnalytics::OnEvent(const std::string& eventName) {
    ga::AddDesignEvent(eventName);
}

void GaAnalytics::OnEvent(const std::string& eventName, float value) {
    ga::AddDesignEvent(eventName, value);
}

void GaAnalytics::OnEvent(const std::string& eventName, const std::map<std::string, std::string>& values) {
    std::string id = eventName;
    int used = 0;
    // The map is walked in key order and its keys are left out: "ev" with {a: "1", b: "", c: "2"}
    // gives "ev:1:2".
    for (const auto& entry : values) {
        if (used == kMaxIdValues) {
            break;
        }
        // An empty value adds no part and does not use up one of the four places, so a later value
        // can take it.
        if (!entry.second.empty()) {
            id += ":" + entry.second;
            ++used;
        }
    }
    util::VexaLog::Debug("GA OnEvent:" + id);
    ga::AddDesignEvent(id);
}

void GaAnalytics::OnAdEvent(const std::string& adForm, const std::string& adAction,
                            const std::string& adType) {
    ga::AddDesignEvent(adForm + ":" + adAction + ":" + adType);
}

void GaAnalytics::OnRecommendEvent(const std::string& eventName, const std::string& value) {
    OnEvent(eventName + ":" + value);
}

void GaAnalytics::SetCustomDimension01(const std::string& s) {
    // The client's dimension numbers run from 1 to 3 here, not from 0.
    ga::SetCustomDimension(1, s);
}

void GaAnalytics::SetCustomDimension02(const std::string& s) {
    ga::SetCustomDimension(2, s);
}

void GaAnalytics::SetCustomDimension03(const std::string& s) {
    ga::SetCustomDimension(3, s);
}

}  // namespace analytics
