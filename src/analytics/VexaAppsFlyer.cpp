/*
 * Configures and starts the attribution client, then forwards events to it. Load has to fill the
 * key and package identifier before Start, as Init hands them to the client once and later calls
 * return at once. Ad events from the bus are filtered in OnAdEvent and leave through SetEvent,
 * which other code also calls directly for milestones.
 */
#include "analytics/VexaAppsFlyer.h"

#include <functional>
#include <nlohmann/json.hpp>

#include "adtypes/AdMessages.h"
#include "engine/Engine.h"
#include "platform/services/AttributionClient.h"
#include "remoteconfig/VexaSdkSettings.h"

namespace analytics {

namespace client = platform::AttributionClient;

VexaAppsFlyer::~VexaAppsFlyer() {
    *alive_ = false;
}

void VexaAppsFlyer::OnDestroy() {
    // Cleared only if it still points here: another object's Awake may have taken over, and
    // destroying the old one must not unregister it.
    if (instance_ == this) {
        instance_ = nullptr;
    }
}

void VexaAppsFlyer::Load(const nlohmann::json& fields) {
    for (auto [name, field] : {std::pair<const char*, std::string*>{"AppsFlyerKey", &AppsFlyerKey},
                               {"iOS_AppId", &iOS_AppId},
                               {"packageId", &packageId}}) {
        const auto found = fields.find(name);
        // A missing or non-string field keeps its current value.
        if (found != fields.end() && found->is_string()) {
            *field = found->get<std::string>();
        }
    }
}

void VexaAppsFlyer::Init() {
    if (inited_) {
        return;
    }
    inited_ = true;
    const std::string& appId = packageId;
    client::Init(AppsFlyerKey, appId);
    client::Log("OnInit", "AppId: " + appId);
    const remoteconfig::VexaSdkSettings* settings = remoteconfig::VexaSdkSettings::Instance();
    isDebug = settings && settings->isLogEnable;
    // The debug flag is set between Init and Start, so it already applies when the client starts.
    client::SetIsDebug(isDebug);
    client::Log("OnInit", std::string("isDebug: ") + (isDebug ? "True" : "False"));
    client::Start();
    if (engine::Engine* running = engine::Engine::Current()) {
        // The weak reference expires with this object, so later ad events are ignored.
        std::weak_ptr<bool> alive = alive_;
        running->bus().AddListener(ads::AdMessages::MESSAGE_ADSDK_EVENT,
                                   std::function<void(std::string, ads::AdEvent)>(
                                       [this, alive](const std::string& item, ads::AdEvent event) {
                                           if (!alive.expired()) {
                                               OnAdEvent(item, event);
                                           }
                                       }));
    }
}

void VexaAppsFlyer::OnAdEvent(const std::string& itemName, ads::AdEvent event) {
    const bool view = event == ads::AdEvent::banner_show || event == ads::AdEvent::interstitial_opened ||
                      event == ads::AdEvent::rewardvideo_opened;
    // Only the three opening events count as views, and the item name must contain "admob" in
    // lower case. A banner_show for "admob_banner" is reported; its other events are not.
    if (!view || itemName.find("admob") == std::string::npos) {
        return;
    }
    client::Log("OnAdEventCallback", itemName + " : " + ads::AdEventName(event));
    SetEvent(AD_ADMOB_VIEW, {{AF_AD_VIEW, itemName}});
}

void VexaAppsFlyer::SetEvent(const std::string& eventName) {
    SetEvent(eventName, {});
}

void VexaAppsFlyer::SetEvent(const std::string& eventName, const std::map<std::string, std::string>& atts) {
    client::SendEvent(eventName, atts);
    // The event is sent in either mode; only the log lines depend on isDebug.
    if (!isDebug) {
        return;
    }
    client::Log("SetEvent", "eventName: " + eventName);
    for (const auto& [key, value] : atts) {
        client::Log("Atts", "[" + key + ", " + value + "]");
    }
}

}  // namespace analytics
