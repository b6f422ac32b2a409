#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ads/AdBannerPosition.h"
#include "ads/AdBase.h"
#include "ads/AdSelfPromotion.h"
#include "adtypes/AdEvent.h"
#include "adtypes/AdSdkError.h"
#include "data/Singleton.h"
#include "engine/Task.h"
#include "engine/WallClock.h"
#include "remoteconfig/RemoteMode.h"

namespace ads {

// The one place the game talks to about adverts. It waits for the ad configuration, creates
// the items in waterfall or mediation order, issues their requests, brings their events from
// any thread to the main loop (drained once per frame) and broadcasts them; the showing side
// (choice by priority, pacing, rewarded results, banner, resume advert) is in AdSdkShow.cpp.
class AdSdk : public data::Singleton<AdSdk> {
public:
    using Callback = std::function<void()>;
    using BoolCallback = std::function<void(bool)>;
    using ItemFactory = std::function<std::shared_ptr<AdBase>(const std::string&)>;
    using AdList = std::vector<std::pair<std::string, std::shared_ptr<AdBase>>>;

    static inline const std::string TAG = "[Vexa.AdSdk]";
    static inline AdBannerPosition BANNER_POSITION = AdBannerPosition::Bottom;
    // The app's version string, compared with `skip_version`; the start-up sets it.
    static inline std::string APP_VERSION = "1.0.0";

    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

    // Set-up (AdSdk.cpp).
    void Init(engine::Node* go, ItemFactory createAdItem, bool autoShowBanner);
    void SetMute();
    void SetAdItemActive(const std::string& name, bool active);
    void DelayCallback(double delay, Callback callback);
    void SetAdBreakItemCallback(std::function<engine::Node*()> callback) {
        adBreakItemCallback = std::move(callback);
    }
    // The item of that name, or null.
    std::shared_ptr<AdBase> FindItem(const std::string& name) const;

    // Where items report events; it only queues them.
    void OnAdEvent(AdBase* item, AdEvent event);
    // Queues `action` for the main loop; safe from any thread. Items hand their network
    // callbacks here, so that they run on the main loop in the order they arrived.
    static void RunOnMainLoop(Callback action);
    // True while queued actions wait for the next frame's drain.
    static bool HasQueuedActions() { return !adEventsQueueEmpty; }

    // Showing and pacing (AdSdkShow.cpp).
    bool ShowSmartInterstitial(int times, const std::set<std::string>& exclude);
    bool ShowSmartInterstitial(int times, const std::set<std::string>& exclude, Callback afterClose);
    bool ShowInterstitial(const std::set<std::string>& exclude, Callback afterClose);
    bool IsInterstitialReady();
    void ShowRewardedVideo(BoolCallback callback);
    void ShowRewardedVideo();
    bool IsVideoReady() const;
    int GetVideoReadyCount() const;
    void ShowRewardInterstitial(BoolCallback callback);
    bool IsRewardInterstitialReady();
    void OnRewardInterstitialCallback(bool value);
    void ShowBanner();
    void HideBanner();
    bool IsRectangleReady() const;
    void SetOrientation(bool landscape, bool hideBanner, bool forceReqAd, double delay);
    bool IsLandscape() const { return isLandscape; }
    void SetShowResumeAdState(bool value);
    bool IsShowSelfAd();
    std::shared_ptr<const AdCampaign> GetRecommendCampaign();
    void ShowInterstitial(std::shared_ptr<const AdCampaign> campaign, const std::string& tracking);
    std::shared_ptr<const AdCampaign> GetQuitSelfAdCampaign();

    // The weighted choices; `r` draws the random pick from 0 .. total - 1.
    std::shared_ptr<AdBase> GetShowInterstitialItem(const std::set<std::string>& exclude);
    std::shared_ptr<AdBase> GetShowRewardVideo() const;
    std::shared_ptr<AdBase> GetShowRewardInterstitial() const;
    // The ad-break screen, created on first use through adBreakItemCallback; null without one.
    engine::Node* AdBreakItem();
    // Whether the user has rated the app, for `adAfterRate`.
    bool UserRated() const { return isUserRatedCallback && isUserRatedCallback(); }

    AdList adList;
    std::shared_ptr<AdBase> currentBanner;
    engine::Node* canvasGo = nullptr;
    bool isInited = false;
    bool isRequestAd = false;
    bool isAdInited = false;
    bool showSelfAd = false;
    bool isLandscape = false;
    engine::WallTime pauseDT;
    std::shared_ptr<AdBase> selfAdWrapper;
    std::vector<std::string> recommendAds;
    engine::Node* adBreakObj = nullptr;
    BoolCallback rewardInterstitialCallback;
    engine::WallTime latelyShowIntiDT = engine::WallTime::min();
    bool isMediationInited = false;
    bool isAutoShowBanner = true;
    bool isShowBanner = false;
    bool canShowResumeAd = true;
    BoolCallback rewardedVideoCallback;
    Callback interstitialCloseCallback;

    // Game hooks; each documents what its absence means.
    std::function<bool()> checkShowBannerCallback;            // absent: banners may show
    std::function<bool()> checkShowSelfAdCallback;            // absent: `showSelfAd`
    BoolCallback bannerStateCallback;                         // absent: nobody is told
    std::function<engine::Node*()> adBreakItemCallback;       // absent: no ad-break screen
    std::function<bool()> adIsMuteCallback;                   // absent: not muted
    Callback adOpenShowCallback;                              // absent: no app-open resume advert
    ItemFactory createAdItemCallback;                         // absent: no items
    std::function<bool()> isUserRatedCallback;                // absent: not rated
    std::function<void(const std::string&)> openUrlCallback;  // absent: the address is logged only

private:
    engine::Task ConfigWait();
    void OnConfigReady();
    void Redirect();
    void DoInitAds();
    void DoInitMediationAds();
    void ParseRecommendOpt();
    void KeepSelfAd(const std::string& name, const std::shared_ptr<AdBase>& item);
    void StartReqAds();
    void FireEvent(const std::weak_ptr<AdBase>& weak, AdEvent event);
    void DrainEvents();

    // AdSdkShow.cpp
    void ReactToShowEvent(AdBase& item, AdEvent event);
    engine::Task DelayedShowInterstitial(std::weak_ptr<AdBase> item);
    void DoShowBanner();
    void AutoRefreshBanner();
    void CheckResumeAd();
    void ShowAdBreak();
    void HideAdBreak();
    void Debug(const std::string& text) const;

    static inline std::mutex adEventsQueueLock;
    static inline std::vector<Callback> adEventsQueue;
    static inline std::atomic<bool> adEventsQueueEmpty{true};
};

}  // namespace ads
