#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdBannerPosition.h"
#include "adtypes/AdEvent.h"

namespace engine {
class Node;
}

namespace ads {

// One ad provider's item: loads and shows the formats of that provider. The core calls the
// Request operations; an item answers through `eventCallback`, from any thread:
//  - a request starts an asynchronous load; success sets the loaded state and reports the
//    format's loaded event, failure calls the matching On...Failed and, while the retry test
//    holds, asks the core for a re-request after `retryInterval` seconds;
//  - a show reports the opened event, a close the closed event and starts a fresh load; a
//    rewarded format reports its finished event before the close when the reward was earned;
//    a failed show reports the show-failed event.
// Items are made with std::make_shared so that queued events can tell when an item is gone.
class AdBase : public std::enable_shared_from_this<AdBase> {
public:
    using EventCallback = std::function<void(AdBase*, AdEvent)>;

    static inline const std::string TAG = "[Vexa.AdBase]";

    virtual ~AdBase() = default;

    // The item's name: the key of the item in the provider lists, ad-unit and priority
    // parameters and the core's item list.
    virtual std::string ToString() const { return "adbase"; }
    virtual void ChangeParent(engine::Node* go) { goParent = go; }
    virtual void Init(engine::Node* go, EventCallback callback);
    virtual void OnInit() {}
    virtual void OnRequestBanner() {}
    virtual void OnRequestInterstitial() {}
    virtual void OnRequestVideo() {}
    virtual void OnRequestRVInti() {}
    virtual void AddTestDevices(const std::vector<std::string>& /*ids*/) {}
    virtual void ShowBanner() {}
    virtual void HideBanner() {}
    virtual void ShowInterstitial() {}
    virtual void ShowRewardedVideo() {}
    virtual void ShowRewardedInterstitial() {}
    virtual bool IsBannerLoaded() const { return false; }
    virtual bool IsInterstitalLoaded() const { return false; }
    virtual bool IsVideoLoaded() const { return false; }
    virtual bool IsRVInterstitalLoaded() const { return false; }
    virtual void OnPause(bool /*isPaused*/) {}
    virtual void SetMute() {}
    virtual void SetBannerPosition(AdBannerPosition pos) { bannerPosition = pos; }
    virtual bool IsRectangleLoaded() const { return false; }
    virtual bool IsMediationClass() const { return false; }

    // true: priorities from the remote parameters; false: every priority 0.
    void SetActive(bool active);
    void GetPriority();
    void GetAdIds();

    // Each does nothing unless the format is switched on and this item's priority for it is
    // above 0; then it reports the request event and starts the load.
    void RequestBanner();
    void RequestInterstitial();
    void RequestVideo();
    void RequestRVInti();

    bool CanRetryBannerReq() const { return bannerRetry < retryTimes; }
    bool CanRetryIntiReq() const { return interstitialRetry < retryTimes; }
    bool CanRetryVideoReq() const { return rewardVideoRetry < retryTimes; }
    bool CanRetryRVIntiReq() const { return rvintiRetry < retryTimes; }
    int GetRetryInterval() const { return retryInterval; }

    void OnBannerLoadFailed(const std::string& error);
    void OnIntiLoadFailed(const std::string& error);
    void OnRewardVideoFailed(const std::string& error);
    void OnRVIntiFailed(const std::string& error);

    void SafeCallback(AdEvent event);
    void DebugLog(const std::string& text) const;

    EventCallback eventCallback;
    AdBannerPosition bannerPosition = AdBannerPosition::Bottom;
    int priorityBanner = 0;
    int priorityInterstitial = 0;
    int priorityVideo = 0;
    int priorityRectangle = 0;
    int priorityRVInti = 0;
    engine::Node* goParent = nullptr;
    std::string appKey;
    std::string idBanner;
    std::string idInterstitail;
    std::string idVideo;
    std::string idRectangle;
    std::string idRVInti;
    bool bannerLoaded = false;
    bool interstitialLoaded = false;
    bool rvintiLoaded = false;
    bool rectangleLoaded = false;
    int bannerPosX = 0;
    int bannerPosY = 0;
    int retryInterval = 10;
    int retryTimes = 5;
    int bannerRetry = 0;
    int interstitialRetry = 0;
    int rewardVideoRetry = 0;
    int rectangleRetry = 0;
    int rvintiRetry = 0;
    bool debugLog = true;
};

}  // namespace ads
