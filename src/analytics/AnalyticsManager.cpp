/*
 * Passes game, ad and play-time reports on to a list of analytics back ends. Init has to come
 * first: it starts the back ends, replays the stored custom dimensions to them and subscribes to
 * the ad messages on the engine's bus. After that BackEnds picks the receivers of each report by
 * mode, while ad events and ad errors are first translated into the words of EventDefine. Custom
 * dimension tags are also kept in customDimension, which goes to the player preferences when it
 * gains a tag.
 */
#include "analytics/AnalyticsManager.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>

#include "adtypes/AdMessages.h"
#include "analytics/EventDefine.h"
#include "data/VexaPlayerPrefs.h"
#include "engine/Engine.h"
#include "util/VexaLog.h"

namespace analytics {
namespace {

void Debug(const std::string& text) {
    util::VexaLog::Debug(AnalyticsManager::Tag, text);
}

// Default stream formatting keeps six significant digits: 0.5 reads "0.5" and 1234567 reads
// "1.23457e+06". Only the debug line uses this text; back ends get the float itself.
std::string FloatText(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

struct AdReport {
    const char* form;
    const char* action;
};

// The ad form and action an ad event is reported as; none for events that are not reported.
std::optional<AdReport> ReportOf(ads::AdEvent event) {
    using ads::AdEvent;
    using namespace EventDefine;
    // A banner's show and the other forms' opened events all become Open. The default takes in
    // closed, show_success and show_failed, the rvinterstitial and rectangle groups,
    // mediation_inited and banner_is_show; a new enumerator lands there too until it gets a case.
    switch (event) {
        case AdEvent::banner_request:
            return AdReport{ADBanner, AdActionRequest};
        case AdEvent::banner_loaded:
            return AdReport{ADBanner, AdActionLoaded};
        case AdEvent::banner_failed:
            return AdReport{ADBanner, AdActionFail};
        case AdEvent::banner_click:
            return AdReport{ADBanner, AdActionClick};
        case AdEvent::banner_show:
            return AdReport{ADBanner, AdActionOpen};
        case AdEvent::interstitial_request:
            return AdReport{ADInterstitial, AdActionRequest};
        case AdEvent::interstitial_loaded:
            return AdReport{ADInterstitial, AdActionLoaded};
        case AdEvent::interstitial_failed:
            return AdReport{ADInterstitial, AdActionFail};
        case AdEvent::interstitial_opened:
            return AdReport{ADInterstitial, AdActionOpen};
        case AdEvent::interstitial_click:
            return AdReport{ADInterstitial, AdActionClick};
        case AdEvent::rewardvideo_request:
            return AdReport{ADRewardVideo, AdActionRequest};
        case AdEvent::rewardvideo_loaded:
            return AdReport{ADRewardVideo, AdActionLoaded};
        case AdEvent::rewardvideo_failed:
            return AdReport{ADRewardVideo, AdActionFail};
        case AdEvent::rewardvideo_click:
            return AdReport{ADRewardVideo, AdActionClick};
        case AdEvent::rewardvideo_opened:
            return AdReport{ADRewardVideo, AdActionOpen};
        case AdEvent::rewardvideo_finished:
            return AdReport{ADRewardVideo, AdActionFinished};
        default:
            return std::nullopt;
    }
}

}  // namespace

AnalyticsManager::~AnalyticsManager() {
    *alive_ = false;
}

// Takes ownership of the back ends. On a later call the guard returns before the move, and the new
// items are destroyed with the parameter.
void AnalyticsManager::Init(std::vector<std::unique_ptr<AnalyticsAbstract>> items) {
    if (isReady) {
        return;
    }
    analyticsList = std::move(items);
    Init();
}

void AnalyticsManager::Init() {
    if (isReady) {
        return;
    }
    for (auto& item : analyticsList) {
        item->Init();
    }
    // Needs the started back ends, since the stored tags are sent straight to them.
    RestoreCustomDimensions();
    ListenToAdCore();
    isReady = true;
    if (engine::Engine* running = engine::Engine::Current()) {
        // Sent after isReady is set, so a listener that asks IsReady() gets true.
        running->bus().Broadcast(MESSAGE_ANALYTICS_INIT);
    }
}

void AnalyticsManager::ListenToAdCore() {
    engine::Engine* running = engine::Engine::Current();
    if (!running) {
        return;
    }
    // The listeners capture this, yet the bus may hold them longer than the manager lives. The
    // weak pointer expires when alive_ is destroyed with the manager, and from then on they return
    // without touching this.
    std::weak_ptr<bool> alive = alive_;
    // The std::function type spells out the argument types, because the bus fixes them for each
    // message name; the lambda's own const reference would not show the std::string that senders
    // use.
    running->bus().AddListener(ads::AdMessages::MESSAGE_ADSDK_EVENT,
                               std::function<void(std::string, ads::AdEvent)>(
                                   [this, alive](const std::string& item, ads::AdEvent event) {
                                       if (!alive.expired()) {
                                           OnAdEvent(item, event);
                                       }
                                   }));
    running->bus().AddListener(ads::AdMessages::MESSAGE_ADSDK_ERROR_EVENT,
                               std::function<void(ads::AdSdkError)>([this, alive](ads::AdSdkError error) {
                                   if (!alive.expired()) {
                                       OnAdSdkErrorEvent(error);
                                   }
                               }));
}

void AnalyticsManager::RestoreCustomDimensions() {
    customDimension = data::VexaPlayerPrefs::LoadFromJson<GaCustomDimension>(kCustomDimensionKey)
                          .value_or(GaCustomDimension{});
    // The loops walk a copy, so they stay valid even if a setter changes customDimension. Passing
    // false keeps a restored tag from being remembered and saved again.
    const GaCustomDimension stored = customDimension;
    for (const std::string& tag : stored.customDimension01) {
        SetCustomDimension01(tag, false);
    }
    for (const std::string& tag : stored.customDimension02) {
        SetCustomDimension02(tag, false);
    }
    for (const std::string& tag : stored.customDimension03) {
        SetCustomDimension03(tag, false);
    }
}

void AnalyticsManager::StartLevel(const std::string& level01) {
    StartLevel(level01, "");
}

void AnalyticsManager::StartLevel(const std::string& level01, const std::string& level02) {
    Debug("StartLevel level01: " + level01 + " ,level02: " + level02);
    for (auto* item : BackEnds(Mode::Undefine)) {
        item->StartLevel(level01, level02);
    }
}

void AnalyticsManager::FailLevel(const std::string& level01) {
    FailLevel(level01, "");
}

void AnalyticsManager::FailLevel(const std::string& level01, const std::string& level02) {
    Debug("FailLevel level01: " + level01 + " ,level02: " + level02);
    for (auto* item : BackEnds(Mode::Undefine)) {
        item->FailLevel(level01, level02);
    }
}

void AnalyticsManager::FinishLevel(const std::string& level01) {
    FinishLevel(level01, "", 0);
}

void AnalyticsManager::FinishLevel(const std::string& level01, const std::string& level02) {
    FinishLevel(level01, level02, 0);
}

void AnalyticsManager::FinishLevel(const std::string& level01, int score) {
    FinishLevel(level01, "", score);
}

// The shorter FinishLevel overloads all end here, with "" for a missing level02 and 0 for a
// missing score. A back end therefore receives a score of 0 rather than a call of its own
// scoreless overload.
void AnalyticsManager::FinishLevel(const std::string& level01, const std::string& level02, int score) {
    Debug("FinishLevel level01: " + level01 + " ,level02: " + level02 + ",score: " + std::to_string(score));
    for (auto* item : BackEnds(Mode::Undefine)) {
        item->FinishLevel(level01, level02, score);
    }
}

void AnalyticsManager::OnEvent(const std::string& eventName, Mode mode) {
    Debug("OnEvent eventName : " + eventName);
    for (auto* item : BackEnds(mode)) {
        item->OnEvent(eventName);
    }
}

void AnalyticsManager::OnEvent(const std::string& eventName, float value, Mode mode) {
    Debug("OnEvent eventName : " + eventName + " ,value : " + FloatText(value));
    for (auto* item : BackEnds(mode)) {
        item->OnEvent(eventName, value);
    }
}

// The event name doubles as the key: ("Mode", "Hard") reaches GaAnalytics as the id "Mode:Hard"
// and FirebaseAnalytics as event Mode with a parameter Mode.
void AnalyticsManager::OnEvent(const std::string& eventName, const std::string& value, Mode mode) {
    OnEvent(eventName, Values{{eventName, value}}, mode);
}

void AnalyticsManager::OnEvent(const std::string& eventName, const Values& values, Mode mode) {
    // An empty map drops the whole event, name included; an event without values belongs in the
    // name-only overload.
    if (values.empty()) {
        Debug("OnEvent values is empty, eventName: " + eventName);
        return;
    }
    Debug("OnEvent eventName : " + eventName);
    for (auto* item : BackEnds(mode)) {
        item->OnEvent(eventName, values);
    }
}

void AnalyticsManager::OnAdRecommendEvent(const std::string& eventName, const std::string& packageName) {
    std::string value = packageName;
    // remove shifts the kept characters forward and erase cuts the leftover tail: "com.demo.app"
    // becomes "comdemoapp".
    value.erase(std::remove(value.begin(), value.end(), '.'), value.end());
    for (auto* item : BackEnds(Mode::Undefine)) {
        item->OnRecommendEvent(eventName, value);
    }
}

// tags must be one of the lists inside customDimension, because that whole object is what gets
// saved. A tag already in the list is neither added nor written again.
void AnalyticsManager::Remember(std::vector<std::string>& tags, const std::string& tag) {
    if (std::find(tags.begin(), tags.end(), tag) != tags.end()) {
        return;
    }
    tags.push_back(tag);
    saveCustomDimension = true;
    // Saved at once as well as at the next pause: a process killed before it would lose the tag.
    SaveCustomDimensions();
}

void AnalyticsManager::SaveCustomDimensions() {
    if (saveCustomDimension) {
        data::VexaPlayerPrefs::SaveJsonData(kCustomDimensionKey, customDimension);
        saveCustomDimension = false;
    }
}

// Tells the back ends first and stores afterwards, so a tag that is already remembered still
// reaches them. The setters for dimensions 02 and 03 follow the same steps with their own lists.
void AnalyticsManager::SetCustomDimension01(const std::string& tag, bool save) {
    Debug("SetCustomDimension01 tag: " + tag);
    for (auto* item : BackEnds(Mode::Undefine)) {
        item->SetCustomDimension01(tag);
    }
    if (save) {
        Remember(customDimension.customDimension01, tag);
    }
}

void AnalyticsManager::SetCustomDimension02(const std::string& tag, bool save) {
    Debug("SetCustomDimension02 tag: " + tag);
    for (auto* item : BackEnds(Mode::Undefine)) {
        item->SetCustomDimension02(tag);
    }
    if (save) {
        Remember(customDimension.customDimension02, tag);
    }
}

void AnalyticsManager::SetCustomDimension03(const std::string& tag, bool save) {
    Debug("SetCustomDimension03 tag: " + tag);
    for (auto* item : BackEnds(Mode::Undefine)) {
        item->SetCustomDimension03(tag);
    }
    if (save) {
        Remember(customDimension.customDimension03, tag);
    }
}

void AnalyticsManager::LogGameTimeSpan() {
    engine::Engine* running = engine::Engine::Current();
    // Before Init the milestones stay pending, so a later call can still send them.
    if (!isReady || !running) {
        return;
    }
    const auto seconds = static_cast<long>(std::floor(running->time().unscaledTime));
    struct Milestone {
        // A reference to the member flag, so clearing it through the loop's copy of the struct
        // still clears the member.
        bool& pending;
        int seconds;
        const char* event;
    };
    for (Milestone milestone : {Milestone{logGameTimeMore20m, GameTimeMore20m, "GameTimeMore20Min"},
                                Milestone{logGameTimeMore30m, GameTimeMore30m, "GameTimeMore30Min"},
                                Milestone{logGameTimeMore40m, GameTimeMore40m, "GameTimeMore40Min"}}) {
        // At 1200.7 s the floor is 1200 and the first milestone fires; at 1199.9 s it does not. If
        // the first call comes at 1900 s, the 20 and 30 minute events go out together, in that
        // order.
        if (milestone.pending && seconds >= milestone.seconds) {
            milestone.pending = false;
            OnEvent(milestone.event);
        }
    }
}

void AnalyticsManager::OnAdEvent(const std::string& itemName, ads::AdEvent event) {
    Debug("OnAdEvent : " + ads::AdEventName(event));
    const auto report = ReportOf(event);
    // Events without a form and action have been logged by now and go no further.
    if (!report) {
        return;
    }
    Debug(std::string("OnAdEvent adForm: ") + report->form + ",adAction:" + report->action +
          ",adType:" + itemName);
    for (auto* item : BackEnds(Mode::Undefine)) {
        item->OnAdEvent(report->form, report->action, itemName);
    }
}

void AnalyticsManager::OnAdSdkErrorEvent(ads::AdSdkError error) {
    const char* name = nullptr;
    switch (error) {
        case ads::AdSdkError::fetch_remoteconfig_error:
            name = EventDefine::SdkError_Remoteconfig_Fetch;
            break;
        case ads::AdSdkError::interstitial_show_nofill:
            name = EventDefine::SdkError_ShowInti_Nofill;
            break;
        case ads::AdSdkError::rewardvideo_show_nofill:
            name = EventDefine::SdkError_ShowRewardVideo_Nofill;
            break;
        // undefine and rewardinti_show_nofill end here unreported.
        default:
            return;
    }
    // The colon separates the parts of the id for GaAnalytics and also makes FirebaseAnalytics
    // ignore the event.
    OnEvent(std::string("SdkError:") + name, Mode::Undefine);
}

void AnalyticsManager::OnApplicationPause(bool paused) {
    for (auto& item : analyticsList) {
        if (paused) {
            item->OnPause();
        } else {
            item->OnResume();
        }
    }
    if (paused) {
        SaveCustomDimensions();
    }
}

// Undefine selects every back end. Another mode gives at most one, or an empty list when none
// matches, and the report then goes nowhere. The pointers are borrowed from analyticsList, so
// callers use them at once and do not keep them.
std::vector<AnalyticsAbstract*> AnalyticsManager::BackEnds(Mode mode) const {
    std::vector<AnalyticsAbstract*> chosen;
    for (const auto& item : analyticsList) {
        if (mode == Mode::Undefine) {
            chosen.push_back(item.get());
        } else if (item->GetMode() == mode) {
            chosen.push_back(item.get());
            break;
        }
    }
    return chosen;
}

}  // namespace analytics
