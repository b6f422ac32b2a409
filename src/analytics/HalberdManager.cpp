/*
 * Logs ad-funnel events to Firebase Analytics from two sources that meet in LogEvent. Events
 * posted by HalberdMsg arrive through the bus listener that Init adds, while the screen steps call
 * LogEvent directly and so work without Init. LogEvent drops an event when Firebase is not ready;
 * nothing is queued or retried.
 */
#include "analytics/HalberdManager.h"

#include <functional>

#include "engine/Engine.h"
#include "platform/services/FirebaseAnalyticsClient.h"
#include "remoteconfig/FirebaseReady.h"
#include "util/VexaLog.h"

namespace analytics {

HalberdManager::~HalberdManager() {
    *alive_ = false;
}

void HalberdManager::Init() {
    engine::Engine* running = engine::Engine::Current();
    if (inited_ || !running) {
        return;
    }
    // Set only once an engine is running, so a call made too early can be repeated.
    inited_ = true;
    // alive_ is destroyed with this object, so a late broadcast finds the weak pointer expired and
    // never touches `this`.
    std::weak_ptr<bool> alive = alive_;
    running->bus().AddListener(
        HalberdMsg::Msg_Halberd_AdEvent,
        std::function<void(std::string, HalberdMsg::Parameters)>(
            [this, alive](const std::string& name, const HalberdMsg::Parameters& parameters) {
                if (!alive.expired()) {
                    LogEvent(name, parameters);
                }
            }));
}

void HalberdManager::LogEvent(const std::string& name, const HalberdMsg::Parameters& parameters) {
    if (!remoteconfig::FirebaseReady()) {
        return;
    }
    util::VexaLog::Debug("HalberdManager LogEvent: " + name +
                         ", parameters: " + std::to_string(parameters.size()));
    platform::FirebaseAnalyticsClient::LogEvent(name, parameters);
}

void HalberdManager::AdEnterScreen(const std::string& adPage, const std::string& adFormat) {
    LogEvent("admob_reach_ad_page", HalberdMsg::AdEnterScreenParameters(adPage, adFormat));
}

void HalberdManager::AdRewardedEnterScreen() {
    LogEvent("admob_prompt_ad_screen", HalberdMsg::FlowOnly("07"));
}

void HalberdManager::AdRewardedProceedToWatch() {
    LogEvent("admob_proceed_to_watch", HalberdMsg::FlowOnly("08"));
}

void HalberdManager::AdRewardedCancelWatch() {
    LogEvent("admob_cancel_watch", HalberdMsg::FlowOnly("09"));
}

}  // namespace analytics
