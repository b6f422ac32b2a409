/*
 * Chooses which item shows an advert, paces the showing and answers the game when it ends.
 * Interstitials and rewarded adverts are drawn at random, weighted by priority, while the banner
 * is the loaded item of highest priority. A show method stores the game's callback, and
 * ReactToShowEvent later runs it once when the item's events arrive. `canShowResumeAd` is switched
 * off just before a full-screen item is shown and on again by its close or failure event, so each
 * new kind of show needs both halves. CheckResumeAd reads it when the app comes back.
 */
#include <chrono>
#include <cstdio>

#include "adconfig/AdConfig.h"
#include "ads/AdChoice.h"
#include "ads/AdSdk.h"
#include "adtypes/AdMessages.h"
#include "engine/Engine.h"
#include "util/Utils.h"
#include "util/VexaLog.h"

namespace ads {
namespace {

std::string BoolText(bool value) {
    return value ? "True" : "False";
}

std::string TimeText(engine::WallTime time) {
    const engine::LocalDateTime t = engine::ToLocal(time);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour,
                  t.minute, t.second);
    return text;
}

void Broadcast(AdSdkError error) {
    if (engine::Engine* running = engine::Engine::Current()) {
        running->bus().Broadcast(AdMessages::MESSAGE_ADSDK_ERROR_EVENT, error);
    }
}

// Runs a one-shot callback after clearing it, so that it may set a new one.
template <typename Fn, typename... Args>
void RunOnce(Fn& callback, Args... args) {
    Fn taken = std::move(callback);
    // A moved-from std::function is valid but its content is unspecified, so it is emptied
    // explicitly; otherwise a later event could find it still set.
    callback = nullptr;
    if (taken) {
        taken(args...);
    }
}

// A square screen counts as portrait, and so does the absence of a running engine.
bool ScreenIsPortrait() {
    engine::Engine* running = engine::Engine::Current();
    if (!running) {
        return true;
    }
    const engine::Vec2 size = running->platform().ScreenSize();
    return size.y >= size.x;
}

}  // namespace

// Each candidate adds its priority to a running total. Priorities 5 and 3 give totals 5 and 8, so
// the pick is drawn for 8 and the spans are 5 and 3 wide. An item with priority 0 or less is left
// out, as is an excluded name; null means that no candidate was chosen.
std::shared_ptr<AdBase> AdSdk::GetShowInterstitialItem(const std::set<std::string>& exclude) {
    std::vector<std::shared_ptr<AdBase>> candidates;
    std::vector<int> totals;
    int total = 0;
    for (const auto& [name, item] : adList) {
        const bool loaded = item->IsInterstitalLoaded();
        const int priority = item->priorityInterstitial;
        if (loaded && priority > 0 && !exclude.contains(name)) {
            total += priority;
            candidates.push_back(item);
            totals.push_back(total);
        }
        Debug("ad = " + name + ", IsInterstitalLoaded = " + BoolText(loaded) +
              ", InterstitalPriority = " + std::to_string(priority) + ", total = " + std::to_string(total));
    }
    const int chosen = ChooseByRunningTotal(totals, util::Utils::GetRandomInt(total));
    return chosen >= 0 ? candidates[static_cast<size_t>(chosen)] : nullptr;
}

std::shared_ptr<AdBase> AdSdk::GetShowRewardVideo() const {
    std::vector<std::shared_ptr<AdBase>> candidates;
    std::vector<int> totals;
    int total = 0;
    for (const auto& [name, item] : adList) {
        const bool loaded = item->IsVideoLoaded();
        // Unlike the interstitial choice, being loaded is enough to become a candidate; priority 0
        // repeats the previous total and so adds a span of no width.
        if (loaded) {
            total += item->priorityVideo;
            candidates.push_back(item);
            totals.push_back(total);
        }
        Debug(" ad = " + name + ", IsVideoLoaded = " + BoolText(loaded) +
              ", priority = " + std::to_string(item->priorityVideo) + ", total = " + std::to_string(total));
    }
    const int chosen = ChooseByRunningTotal(totals, util::Utils::GetRandomInt(total));
    return chosen >= 0 ? candidates[static_cast<size_t>(chosen)] : nullptr;
}

std::shared_ptr<AdBase> AdSdk::GetShowRewardInterstitial() const {
    std::vector<std::shared_ptr<AdBase>> candidates;
    std::vector<int> totals;
    int total = 0;
    for (const auto& [name, item] : adList) {
        const bool loaded = item->IsRVInterstitalLoaded();
        if (loaded) {
            total += item->priorityRVInti;
            candidates.push_back(item);
            totals.push_back(total);
        }
        Debug("Show Reward Interstitial ad = " + name + ", IsRVInterstitalLoaded = " + BoolText(loaded) +
              ", priority = " + std::to_string(item->priorityRVInti) + ", total = " + std::to_string(total));
    }
    const int chosen = ChooseByRunningTotal(totals, util::Utils::GetRandomInt(total));
    return chosen >= 0 ? candidates[static_cast<size_t>(chosen)] : nullptr;
}

bool AdSdk::ShowSmartInterstitial(int times, const std::set<std::string>& exclude) {
    return ShowSmartInterstitial(times, exclude, nullptr);
}

// Applies one of two pacing rules and then hands over to ShowInterstitial. When the pacing
// refuses, `afterClose` is dropped without being run, and a callback stored earlier stays in
// place.
bool AdSdk::ShowSmartInterstitial(int times, const std::set<std::string>& exclude, Callback afterClose) {
    const AdConfig& config = *AdConfig::Instance();
    if (!config.showInterstitial) {
        return false;
    }
    if (config.full_mode != AdConfig::FULL_MODE_CD) {
        // With an interval of 3, `times` 3, 6 and 9 pass, and so does 0. The test for zero or less
        // must come first, as it keeps the remainder from dividing by zero.
        if (config.show_interval <= 0 || times % config.show_interval != 0) {
            return false;
        }
        return ShowInterstitial(exclude, std::move(afterClose));
    }
    // The minimum value means that nothing has been shown yet. It is tested first because
    // subtracting it from the current time would overflow. With `show_cd` 30, a call 29 seconds
    // after the last show is refused and one after 30 passes.
    const bool cooledDown = latelyShowIntiDT == engine::WallTime::min() ||
                            engine::Now() - latelyShowIntiDT >= std::chrono::seconds(config.show_cd);
    if (config.show_cd <= 0 || cooledDown) {
        return ShowInterstitial(exclude, std::move(afterClose));
    }
    return false;
}

// True means that a show was started, not that an advert appeared: DelayedShowInterstitial may
// still find the item gone or no longer loaded. The interval and cooldown are not checked here, so
// direct callers bypass them.
bool AdSdk::ShowInterstitial(const std::set<std::string>& exclude, Callback afterClose) {
    interstitialCloseCallback = std::move(afterClose);
    const AdConfig& config = *AdConfig::Instance();
    if (!config.showInterstitial || (config.adAfterRate && !UserRated())) {
        return false;
    }
    if (std::shared_ptr<AdBase> item = GetShowInterstitialItem(exclude)) {
        node()->StartTask(DelayedShowInterstitial(item));
        return true;
    }
    // Before the first request an empty result is expected, so it is not reported as an error.
    if (isRequestAd) {
        Broadcast(AdSdkError::interstitial_show_nofill);
    }
    return false;
}

bool AdSdk::IsInterstitialReady() {
    // Makes a full weighted choice and discards it, so the answer follows the same priority rule
    // as a real show; the configuration switches are not consulted.
    return GetShowInterstitialItem({}) != nullptr;
}

// Waits, optionally puts up the ad-break screen, then shows the item if it is still loaded. The
// weak pointer lets the item be destroyed during the first wait.
engine::Task AdSdk::DelayedShowInterstitial(std::weak_ptr<AdBase> weak) {
    const AdConfig& config = *AdConfig::Instance();
    if (config.show_delay > 0) {
        // The draw starts at 0, so with `show_delay` 3 the wait is 0, 1 or 2 seconds.
        const int seconds = util::Utils::GetRandomInt(config.show_delay);
        if (seconds > 0) {
            co_await engine::WaitSeconds(seconds);
        }
    }
    // From here the strong pointer keeps the item alive through the remaining waits.
    std::shared_ptr<AdBase> item = weak.lock();
    if (!item) {
        co_return;
    }
    const std::string name = item->ToString();
    bool withAdBreak = false;
    for (const std::string& entry : config.adBreaks) {
        // Matches any part of the name, so the entry `own` also matches `own2`; an empty entry
        // would match every name.
        withAdBreak = withAdBreak || name.find(entry) != std::string::npos;
    }
    if (withAdBreak) {
        ShowAdBreak();
        // The frame and the second that follow let the player see the screen before the advert
        // starts.
        co_await engine::NextFrame();
        co_await engine::WaitSeconds(1);
    }
    // The advert may have gone while we waited; showing nothing must not leave resume adverts
    // switched off, since no close event would switch them on again.
    if (item->IsInterstitalLoaded()) {
        SetShowResumeAdState(false);
        item->ShowInterstitial();
        // Stamped only when an advert is really shown, so a failed attempt costs no cooldown.
        // Direct and resume shows pass here too and delay the next paced one.
        latelyShowIntiDT = engine::Now();
        util::VexaLog::Debug(util::VexaLog::TAG, "ShowIntiCD lately : " + TimeText(latelyShowIntiDT));
    } else {
        Debug("ShowInterstitial " + name + ": the interstitial is no longer loaded.");
    }
    if (withAdBreak) {
        HideAdBreak();
    }
    co_await engine::NextFrame();
}

// Creates the screen once and keeps it, inactive, under the canvas if there is one. If the hook
// returns null, nothing is kept and the next call asks again.
engine::Node* AdSdk::AdBreakItem() {
    if (!adBreakObj && adBreakItemCallback) {
        adBreakObj = adBreakItemCallback();
        if (adBreakObj) {
            if (canvasGo) {
                adBreakObj->SetParent(canvasGo);
            }
            adBreakObj->SetPosition({0, 0});
            adBreakObj->SetScale({1, 1});
            adBreakObj->SetActive(false);
        }
    }
    return adBreakObj;
}

void AdSdk::ShowAdBreak() {
    if (engine::Node* adBreak = AdBreakItem()) {
        adBreak->SetActive(true);
        adBreak->SetAsLastSibling();
    }
}

void AdSdk::HideAdBreak() {
    // Reads the field instead of calling AdBreakItem, so that hiding never creates the screen.
    if (adBreakObj) {
        adBreakObj->SetActive(false);
    }
}

// The callback is stored only once an item has been chosen. A call that shows nothing therefore
// drops its callback without running it and leaves an earlier pending one untouched.
void AdSdk::ShowRewardedVideo(BoolCallback callback) {
    if (!isInited || !AdConfig::Instance()->showRewardedVideo) {
        return;
    }
    if (std::shared_ptr<AdBase> item = GetShowRewardVideo()) {
        rewardedVideoCallback = std::move(callback);
        // Switched off before the show, so that a return to the app while the video is up does not
        // start another advert.
        SetShowResumeAdState(false);
        item->ShowRewardedVideo();
        return;
    }
    if (isRequestAd) {
        Broadcast(AdSdkError::rewardvideo_show_nofill);
    }
}

void AdSdk::ShowRewardedVideo() {
    ShowRewardedVideo(nullptr);
}

bool AdSdk::IsVideoReady() const {
    return AdConfig::Instance()->showRewardedVideo && GetVideoReadyCount() > 0;
}

int AdSdk::GetVideoReadyCount() const {
    int count = 0;
    for (const auto& [name, item] : adList) {
        count += item->IsVideoLoaded() ? 1 : 0;
    }
    return count;
}

// Unlike ShowRewardedVideo, it answers the caller at once with false when the kind is disabled or
// nothing is loaded, which is why the callback is stored before the checks.
void AdSdk::ShowRewardInterstitial(BoolCallback callback) {
    rewardInterstitialCallback = std::move(callback);
    if (AdConfig::Instance()->showRVInti) {
        if (std::shared_ptr<AdBase> item = GetShowRewardInterstitial()) {
            SetShowResumeAdState(false);
            item->ShowRewardedInterstitial();
            return;
        }
        if (isRequestAd) {
            Broadcast(AdSdkError::rewardinti_show_nofill);
        }
    }
    OnRewardInterstitialCallback(false);
}

bool AdSdk::IsRewardInterstitialReady() {
    return GetShowRewardInterstitial() != nullptr;
}

void AdSdk::OnRewardInterstitialCallback(bool value) {
    RunOnce(rewardInterstitialCallback, value);
}

void AdSdk::ShowBanner() {
    DoShowBanner();
}

// Shows the best loaded banner, or shows the same one again if it is still the best. With nothing
// loaded it returns early and leaves the current banner as it is.
void AdSdk::DoShowBanner() {
    const AdConfig& config = *AdConfig::Instance();
    if (!config.showBanner || (config.adAfterRate && !UserRated())) {
        return;
    }
    if (checkShowBannerCallback) {
        const bool answer = checkShowBannerCallback();
        Debug("CanShowBanner : " + BoolText(answer));
        if (!answer) {
            return;
        }
    }
    std::shared_ptr<AdBase> chosen;
    for (const auto& [name, item] : adList) {
        const bool loaded = item->IsBannerLoaded();
        if (!loaded) {
            continue;
        }
        Debug(" ad = " + name + ", IsBannerLoaded = " + BoolText(loaded) +
              ", priority = " + std::to_string(item->priorityBanner));
        // The strict comparison gives ties to the earlier item: priorities 2, 5, 5 choose the
        // second.
        if (!chosen || item->priorityBanner > chosen->priorityBanner) {
            chosen = item;
        }
    }
    if (!chosen) {
        return;
    }
    // The old banner is hidden and the game told so before the new one is shown, so two items'
    // banners are not up together.
    if (currentBanner && currentBanner != chosen) {
        Debug("Hide Current banner : " + currentBanner->ToString());
        if (bannerStateCallback) {
            bannerStateCallback(false);
        }
        currentBanner->HideBanner();
        currentBanner = nullptr;
    }
    Debug("Refresh banner!");
    currentBanner = chosen;
    currentBanner->ShowBanner();
    isShowBanner = true;
    if (bannerStateCallback) {
        bannerStateCallback(currentBanner->IsBannerLoaded());
    }
    if (engine::Engine* running = engine::Engine::Current()) {
        running->bus().Broadcast(AdMessages::MESSAGE_ADSDK_EVENT, currentBanner->ToString(),
                                 AdEvent::banner_show);
    }
}

// Called when a banner loads or a full-screen advert ends. HideBanner clears only `isShowBanner`,
// so with `isAutoShowBanner` set the next such event shows a banner again.
void AdSdk::AutoRefreshBanner() {
    if (isAutoShowBanner || isShowBanner) {
        DoShowBanner();
    }
}

void AdSdk::HideBanner() {
    isShowBanner = false;
    // The game is told even when no banner was up, so the hook must accept repeated false.
    if (bannerStateCallback) {
        bannerStateCallback(false);
    }
    if (currentBanner) {
        currentBanner->HideBanner();
        currentBanner = nullptr;
    }
}

bool AdSdk::IsRectangleReady() const {
    const AdConfig& config = *AdConfig::Instance();
    if (!config.showRectangle) {
        Debug("IsRectangleReady is showRectangle: false");
        return false;
    }
    if (config.adAfterRate && !UserRated()) {
        Debug("IsRectangleReady user not rated.");
        return false;
    }
    for (const auto& [name, item] : adList) {
        if (item->IsRectangleLoaded()) {
            return true;
        }
    }
    return false;
}

void AdSdk::SetOrientation(bool landscape, bool hideBanner, bool forceReqAd, double delay) {
    isLandscape = landscape;
    Debug("SetOrientation isLandscape:" + BoolText(landscape) + ",force:" + BoolText(forceReqAd) +
          "hideBanner:" + BoolText(hideBanner));
    if (hideBanner) {
        HideBanner();
    }
    // Before the items exist there is nothing to ask; the normal start issues the first requests.
    if (forceReqAd && isAdInited) {
        DelayCallback(delay, [this] { StartReqAds(); });
    }
}

void AdSdk::SetShowResumeAdState(bool value) {
    canShowResumeAd = value;
    Debug("SetShowResumeAdState:" + BoolText(value));
}

bool AdSdk::IsShowSelfAd() {
    if (checkShowSelfAdCallback) {
        // The hook's answer overwrites the stored flag, so the last answer remains if the hook is
        // removed later.
        showSelfAd = checkShowSelfAdCallback();
    }
    return showSelfAd;
}

std::shared_ptr<const AdCampaign> AdSdk::GetRecommendCampaign() {
    // The cast gives null both for a missing item and for one of another type, so one test covers
    // both.
    auto* selfAd = dynamic_cast<AdSelfPromotion*>(selfAdWrapper.get());
    if (!selfAd) {
        return nullptr;
    }
    const bool portrait = ScreenIsPortrait();
    for (size_t i = 0; i < recommendAds.size(); ++i) {
        // Takes the first usable id and moves it to the end, so that campaigns take turns. If only
        // `b` is usable, `a`, `b`, `c` becomes `a`, `c`, `b`; ids that are not usable keep their
        // places and are tried first again.
        if (auto campaign = selfAd->UsableCampaign(recommendAds[i], portrait)) {
            // Copied because the erase destroys the element before it is added again.
            const std::string id = recommendAds[i];
            recommendAds.erase(recommendAds.begin() + static_cast<long>(i));
            recommendAds.push_back(id);
            return campaign;
        }
    }
    return nullptr;
}

// Goes straight to the self-promotion item, without the weighted choice, the pacing or any change
// to `canShowResumeAd`; without such an item it does nothing.
void AdSdk::ShowInterstitial(std::shared_ptr<const AdCampaign> campaign, const std::string& tracking) {
    if (auto* selfAd = dynamic_cast<AdSelfPromotion*>(selfAdWrapper.get())) {
        selfAd->ShowCampaign(std::move(campaign), tracking);
    }
}

std::shared_ptr<const AdCampaign> AdSdk::GetQuitSelfAdCampaign() {
    auto* selfAd = dynamic_cast<AdSelfPromotion*>(selfAdWrapper.get());
    return selfAd ? selfAd->InterstitialCampaign(ScreenIsPortrait()) : nullptr;
}

void AdSdk::CheckResumeAd() {
    const AdConfig& config = *AdConfig::Instance();
    if (config.adResume <= 0 || !canShowResumeAd) {
        return;
    }
    // `video_menu` is the shortest absence in minutes: with 2, a return after 119 seconds shows
    // nothing and one after 120 goes on.
    if (engine::Now() - pauseDT < std::chrono::minutes(config.video_menu)) {
        return;
    }
    switch (config.adResume) {
        case 1:
            // The typed empty arguments select this overload rather than the one that takes a
            // campaign.
            ShowInterstitial(std::set<std::string>(), Callback());
            break;
        case 2:
            // A video is preferred, and an interstitial takes its place when none is ready.
            if (IsVideoReady()) {
                ShowRewardedVideo();
            } else {
                ShowInterstitial(std::set<std::string>(), Callback());
            }
            break;
        case 3:
            if (adOpenShowCallback) {
                adOpenShowCallback();
            }
            break;
        default:
            break;
    }
}

// Runs on the main loop, called by FireEvent after the event has been broadcast;
// `mediation_inited` is handled there and does not arrive here.
void AdSdk::ReactToShowEvent(AdBase& /*item*/, AdEvent event) {
    switch (event) {
        case AdEvent::banner_loaded:
            AutoRefreshBanner();
            break;
        case AdEvent::interstitial_closed:
        case AdEvent::interstitial_show_failed:
            // A failed show runs the callback as a close does, so a game that waits for it can go
            // on either way.
            RunOnce(interstitialCloseCallback);
            AutoRefreshBanner();
            SetShowResumeAdState(true);
            break;
        case AdEvent::rewardvideo_finished:
            // With a callback set, the reward goes to it alone; the broadcast serves calls made
            // without one.
            if (rewardedVideoCallback) {
                RunOnce(rewardedVideoCallback, true);
            } else if (engine::Engine* running = engine::Engine::Current()) {
                running->bus().Broadcast(AdMessages::MESSAGE_REWARDED_VIDEO_COMPLETE);
            }
            AutoRefreshBanner();
            break;
        case AdEvent::rewardvideo_show_failed:
            RunOnce(rewardedVideoCallback, false);
            // A video that never showed will never close; resume adverts must not stay off.
            SetShowResumeAdState(true);
            break;
        case AdEvent::rewardvideo_closed:
            // Means no reward only if no finish came first: a finished video has already run and
            // cleared the callback, so this false then reaches nobody.
            RunOnce(rewardedVideoCallback, false);
            SetShowResumeAdState(true);
            break;
        case AdEvent::rvinterstitial_show_failed:
            RunOnce(rewardInterstitialCallback, false);
            SetShowResumeAdState(true);
            break;
        case AdEvent::rvinterstitial_finished:
            RunOnce(rewardInterstitialCallback, true);
            break;
        case AdEvent::rvinterstitial_closed:
            AutoRefreshBanner();
            SetShowResumeAdState(true);
            break;
        default:
            break;
    }
}

}  // namespace ads
