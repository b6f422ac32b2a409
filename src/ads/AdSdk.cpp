/*
 * Starts the adverts and carries their events to the main loop. Init starts ConfigWait, which
 * leads to OnConfigReady; that handles the redirect and then builds `adList` along one of two
 * paths. The waterfall path requests adverts at once, while the mediation path leaves this to
 * FireEvent. Events travel from OnAdEvent through the static queue to DrainEvents in Update, then
 * to FireEvent, which broadcasts them and passes them on to ReactToShowEvent. `isAdInited` marks
 * that the items exist, and `isRequestAd` that adverts have been requested.
 */
#include "ads/AdSdk.h"

#include "adconfig/AdConfig.h"
#include "ads/AdRedirect.h"
#include "adtypes/AdMessages.h"
#include "engine/Engine.h"
#include "util/VexaLog.h"

namespace ads {
namespace {

// Without a configuration by then, start-up reports an error and goes on waiting.
constexpr double kConfigErrorSeconds = 20;

// Null while no engine is running, so callers test it before broadcasting.
engine::MessageBus* Bus() {
    engine::Engine* running = engine::Engine::Current();
    return running ? &running->bus() : nullptr;
}

// The callback is taken by value: the coroutine keeps its own copy, which outlives the caller's
// during the wait.
engine::Task RunAfter(double delay, AdSdk::Callback callback) {
    co_await engine::WaitSeconds(delay);
    callback();
}

}  // namespace

void AdSdk::Awake() {
    pauseDT = engine::Now();
    // Events of items of an earlier core (tests start one per case) are not this core's.
    std::lock_guard<std::mutex> hold(adEventsQueueLock);
    adEventsQueue.clear();
    adEventsQueueEmpty = true;
}

void AdSdk::Debug(const std::string& text) const {
    util::VexaLog::Debug(TAG, "[3060] " + text);
}

// A repeated call starts nothing again. It replaces the parent, the factory and the banner flag,
// and moves the existing items to the new parent; if the configuration is still awaited, the items
// created later use the new values.
void AdSdk::Init(engine::Node* go, ItemFactory createAdItem, bool autoShowBanner) {
    canvasGo = go;
    createAdItemCallback = std::move(createAdItem);
    isAutoShowBanner = autoShowBanner;
    if (isInited) {
        Debug("AdSdk Already init ads!");
        for (auto& [name, item] : adList) {
            item->ChangeParent(go);
        }
        return;
    }
    isInited = true;
    // OnApplicationPause ignores a pause until the items exist, so a resume after such a pause
    // measures its absence from this time.
    pauseDT = engine::Now();
    node()->StartTask(ConfigWait());
}

engine::Task AdSdk::ConfigWait() {
    const engine::Signal configReady = AdConfig::Instance()->readySignal();
    if (!configReady.IsSet()) {
        co_await engine::WaitSignal(configReady, kConfigErrorSeconds);
    }
    if (!configReady.IsSet()) {
        if (engine::MessageBus* bus = Bus()) {
            bus->Broadcast(AdMessages::MESSAGE_ADSDK_ERROR_EVENT, AdSdkError::fetch_remoteconfig_error);
        }
        // This wait has no limit: a configuration that arrives after 35 seconds causes the error
        // at 20 and still starts the adverts at 35.
        co_await engine::WaitSignal(configReady);
    }
    OnConfigReady();
}

void AdSdk::OnConfigReady() {
    const AdConfig& config = *AdConfig::Instance();
    util::VexaLog::IntegrationLog("Init...AdSdk...");
    // Comes before the version check, so a skipped version is redirected too.
    Redirect();
    // A skipped version ends start-up here: `adList` stays empty, and with `isAdInited` still
    // false, pauses and resumes are ignored.
    if (!config.skip_version.empty() && config.skip_version == APP_VERSION) {
        Debug("Application.version: " + APP_VERSION + ", con version: " + config.skip_version);
        return;
    }
    if (config.mediation == AdConfig::MEDIATION_ADMOB || config.mediation2 == AdConfig::MEDIATION_ADMOB) {
        util::VexaLog::IntegrationLog("Init...AdSdk, DoInitMediationAds");
        DoInitMediationAds();
    } else {
        util::VexaLog::IntegrationLog("Init...AdSdk, DoInitAds");
        DoInitAds();
    }
}

void AdSdk::Redirect() {
    const AdConfig& config = *AdConfig::Instance();
    if (config.force_redirect != 1 || config.redirect_url.empty()) {
        return;
    }
    const auto target = RedirectTarget(config.redirect_url);
    if (!target) {
        return;
    }
    if (openUrlCallback) {
        openUrlCallback(*target);
    } else {
        util::VexaLog::IntegrationLog("Init...AdSdk, redirect to " + *target);
    }
}

// Splits `ids` at each slash and appends the pieces to `recommendAds`. `a/b` gives two pieces and
// `a/b/` three, the last one empty; an empty `ids` returns before the loop.
void AdSdk::ParseRecommendOpt() {
    const AdConfig::Options opts = AdConfig::Instance()->GetOpts("recommend_ads");
    const std::string ids = AdConfig::GetOptAsString(opts, "ids", "");
    if (AdConfig::GetOptAsInt(opts, "exe", 0) <= 0 || ids.empty()) {
        return;
    }
    size_t pieces = 0;
    size_t start = 0;
    while (true) {
        const size_t slash = ids.find('/', start);
        recommendAds.push_back(
            ids.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        ++pieces;
        if (slash == std::string::npos) {
            break;
        }
        start = slash + 1;
    }
    Debug("ParseRecommendOpt recommendAds: " + std::to_string(recommendAds.size()) + ", ids_str: " + ids +
          ", ids: " + std::to_string(pieces));
}

void AdSdk::KeepSelfAd(const std::string& name, const std::shared_ptr<AdBase>& item) {
    if (name != "own") {
        return;
    }
    ParseRecommendOpt();
    // A second owner besides `adList`; the campaign methods cast this pointer to AdSelfPromotion.
    selfAdWrapper = item;
    showSelfAd = true;
}

void AdSdk::DoInitAds() {
    if (!createAdItemCallback) {
        util::VexaLog::IntegrationLog("Init...AdSdk Error! createAdItem is null");
        return;
    }
    for (const std::string& name : AdConfig::Instance()->providers) {
        std::shared_ptr<AdBase> item = createAdItemCallback(name);
        if (!item) {
            continue;
        }
        KeepSelfAd(name, item);
        // This path leaves mediation items out of `adList`, so they are neither initialised nor
        // asked for adverts.
        if (item->IsMediationClass()) {
            continue;
        }
        item->SetBannerPosition(BANNER_POSITION);
        // An event raised during Init is only queued, so it cannot interrupt this loop; it is
        // handled at a later drain.
        item->Init(canvasGo, [this](AdBase* from, AdEvent event) { OnAdEvent(from, event); });
        adList.emplace_back(name, item);
    }
    isAdInited = true;
    if (engine::MessageBus* bus = Bus()) {
        bus->Broadcast(AdMessages::MESSAGE_ADSDK_ADITEMS_READY);
    }
    util::VexaLog::IntegrationLog("Init...AdSdk, AdItems Ready. count:" + std::to_string(adList.size()));
    StartReqAds();
}

// Lists every item before initialising any, then initialises the waterfall items ahead of the
// mediation ones. No advert is requested here: FireEvent does that on the first `mediation_inited`
// from a mediation item.
void AdSdk::DoInitMediationAds() {
    if (!createAdItemCallback) {
        util::VexaLog::IntegrationLog("Init...AdSdk Error! createAdItem is null");
        return;
    }
    std::vector<std::pair<std::string, std::shared_ptr<AdBase>>> waterfall;
    std::vector<std::pair<std::string, std::shared_ptr<AdBase>>> mediation;
    for (const std::string& name : AdConfig::Instance()->mediation_providers) {
        std::shared_ptr<AdBase> item = createAdItemCallback(name);
        KeepSelfAd(name, item);
        if (!item) {
            continue;
        }
        (item->IsMediationClass() ? mediation : waterfall).emplace_back(name, item);
        item->SetBannerPosition(BANNER_POSITION);
        adList.emplace_back(name, item);
    }
    const auto onEvent = [this](AdBase* from, AdEvent event) { OnAdEvent(from, event); };
    for (auto& [name, item] : waterfall) {
        Debug("DoInitMediationAds waterfall adList : " + name);
        item->Init(canvasGo, onEvent);
    }
    for (auto& [name, item] : mediation) {
        Debug("DoInitMediationAds mediation adList : " + name);
        item->Init(canvasGo, onEvent);
    }
    isAdInited = true;
    util::VexaLog::IntegrationLog("Init...AdSdk, AdItems Ready. mediation count:" +
                                  std::to_string(mediation.size()));
    if (engine::MessageBus* bus = Bus()) {
        bus->Broadcast(AdMessages::MESSAGE_ADSDK_ADITEMS_READY);
    }
}

// Asks each item for all four kinds of advert without looking at what is loaded. It can run more
// than once, since SetOrientation may call it again; the mute hook is asked anew for each item,
// before its requests.
void AdSdk::StartReqAds() {
    for (auto& [name, item] : adList) {
        if (adIsMuteCallback && adIsMuteCallback()) {
            item->SetMute();
        }
        item->RequestBanner();
        item->RequestInterstitial();
        item->RequestVideo();
        item->RequestRVInti();
    }
    // From here on, the show methods report a missing advert as a no-fill error.
    isRequestAd = true;
}

void AdSdk::SetMute() {
    for (auto& [name, item] : adList) {
        item->SetMute();
    }
}

void AdSdk::SetAdItemActive(const std::string& name, bool active) {
    if (std::shared_ptr<AdBase> item = FindItem(name)) {
        item->SetActive(active);
    }
}

// Searches in list order, so the first item wins if a name occurs twice.
std::shared_ptr<AdBase> AdSdk::FindItem(const std::string& name) const {
    for (const auto& [itemName, item] : adList) {
        if (itemName == name) {
            return item;
        }
    }
    return nullptr;
}

void AdSdk::DelayCallback(double delay, Callback callback) {
    node()->StartTask(RunAfter(delay, std::move(callback)));
}

void AdSdk::OnAdEvent(AdBase* item, AdEvent event) {
    // The queue holds only a weak pointer, so a waiting event does not keep its item alive;
    // FireEvent drops the event if the item has gone or was null.
    std::weak_ptr<AdBase> weak = item ? item->weak_from_this() : std::weak_ptr<AdBase>();
    RunOnMainLoop([weak, event] { AdSdk::Instance()->FireEvent(weak, event); });
}

void AdSdk::RunOnMainLoop(Callback action) {
    {
        std::lock_guard<std::mutex> hold(adEventsQueueLock);
        adEventsQueue.push_back(std::move(action));
        adEventsQueueEmpty = false;
    }
    // The loop may be asleep with nothing due; the next frame drains the queue.
    engine::Engine::WakeLoop();
}

void AdSdk::Update() {
    DrainEvents();
}

void AdSdk::DrainEvents() {
    // The atomic flag spares the lock on frames with nothing queued. It is changed only under the
    // lock, together with the queue, so the two agree whenever the lock is free.
    if (adEventsQueueEmpty) {
        return;
    }
    std::vector<Callback> taken;
    {
        std::lock_guard<std::mutex> hold(adEventsQueueLock);
        taken.swap(adEventsQueue);
        adEventsQueueEmpty = true;
    }
    // The actions run after the lock is released, because one of them may call RunOnMainLoop,
    // which takes the same non-recursive mutex. What it adds waits for the next drain.
    for (Callback& action : taken) {
        action();
    }
}

void AdSdk::FireEvent(const std::weak_ptr<AdBase>& weak, AdEvent event) {
    const std::shared_ptr<AdBase> item = weak.lock();
    if (!item) {
        Debug("FireEvent Error ad is null!");
        return;
    }
    const std::string name = item->ToString();
    Debug("FireEvent:" + name + ",event:" + AdEventName(event));
    if (engine::MessageBus* bus = Bus()) {
        bus->Broadcast(AdMessages::MESSAGE_ADSDK_EVENT, name, event);
    }
    if (event == AdEvent::mediation_inited) {
        // Only the first such event starts the requests; later ones are broadcast and otherwise
        // ignored.
        if (!isMediationInited && item->IsMediationClass()) {
            isMediationInited = true;
            StartReqAds();
        }
        return;
    }
    ReactToShowEvent(*item, event);
}

void AdSdk::OnApplicationPause(bool paused) {
    if (!isAdInited) {
        return;
    }
    if (paused) {
        pauseDT = engine::Now();
    } else {
        // Must follow the last pause's time stamp: CheckResumeAd compares `pauseDT` with now to
        // tell how long the app was away.
        CheckResumeAd();
    }
    for (auto& [name, item] : adList) {
        item->OnPause(paused);
    }
}

}  // namespace ads
