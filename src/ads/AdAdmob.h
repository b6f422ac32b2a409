#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/AdBase.h"
#include "adtypes/AdResponseInfo.h"
#include "platform/adnet/AdNetTypes.h"
#include "platform/adnet/BannerView.h"
#include "platform/adnet/FullScreenAd.h"

namespace ads {

// The item of the primary ad network: banner, interstitial, rewarded video and rewarded
// interstitial through the network client. The client answers on its own thread; every answer
// is handed to the core's main-loop queue and handled there, so the item's state is only ever
// touched on the main loop.
class AdAdmob : public AdBase {
public:
    static inline const std::string Msg_AdAdmob_OnPaidInfoEvent = "Msg_AdAdmob_OnPaidInfoEvent";

    std::string ToString() const override { return "admob"; }
    void ChangeParent(engine::Node* go) override;
    void OnInit() override;
    void OnRequestBanner() override;
    void OnRequestInterstitial() override;
    void OnRequestVideo() override;
    void OnRequestRVInti() override;
    void AddTestDevices(const std::vector<std::string>& ids) override;
    void ShowBanner() override;
    void HideBanner() override;
    void ShowInterstitial() override;
    void ShowRewardedVideo() override;
    void ShowRewardedInterstitial() override;
    bool IsBannerLoaded() const override { return bannerLoaded; }
    bool IsInterstitalLoaded() const override;
    bool IsVideoLoaded() const override;
    bool IsRVInterstitalLoaded() const override;
    void SetMute() override;

    virtual void OnBannerAdLoaded();
    virtual void OnBannerAdLoadFailed(const platform::adnet::AdError& error);

    std::unique_ptr<platform::adnet::BannerView> bannerView;
    std::shared_ptr<platform::adnet::FullScreenAd> interstitial;
    std::shared_ptr<platform::adnet::FullScreenAd> rewardVideo;
    std::shared_ptr<platform::adnet::FullScreenAd> rewardedInterstitialAd;
    bool inited = false;
    bool getReward = false;
    bool getRVIntiReward = false;
    std::vector<std::string> testDeviceIds;
    std::optional<AdValue> bannerAdValue;
    std::optional<AdValue> interstitialAdValue;
    std::optional<AdValue> rewardedAdValue;
    int64_t interstitialAdStartTimeStamp = 0;
    int64_t rewardedAdStartTimeStamp = 0;

protected:
    using Work = std::function<void(AdAdmob&)>;
    // Hands `work` from the client's thread to the main loop; it runs while the item lives.
    static void OnMainLoop(const std::weak_ptr<AdBase>& item, Work work);
    std::weak_ptr<AdBase> Weak() { return weak_from_this(); }
    // The client has started; the waterfall items note it, the mediation item reports it.
    virtual void OnInitComplete(const platform::adnet::InitializationStatus& status);
    // Broadcasts the paid information and sends the revenue report.
    void SendPaidInfoMsgEvent(const platform::adnet::AdValue& value,
                              const platform::adnet::ResponseInfo& info, const std::string& adFormat,
                              const std::string& adUnit);

private:
    using LoadedHandler = void (AdAdmob::*)(std::shared_ptr<platform::adnet::FullScreenAd>,
                                            const std::optional<platform::adnet::AdError>&);
    void RetryLater(Work request);
    // Starts a load whose answer reaches `loaded` on the main loop unless a newer request of the
    // same format (counted in `requests`) has replaced it.
    void LoadLatest(platform::adnet::Format format, const std::string& unit, int AdAdmob::*requests,
                    LoadedHandler loaded);
    void OnInterstitialLoaded(std::shared_ptr<platform::adnet::FullScreenAd> ad,
                              const std::optional<platform::adnet::AdError>& error);
    void AttachInterstitialListener(platform::adnet::FullScreenAd& ad);
    void OnVideoLoaded(std::shared_ptr<platform::adnet::FullScreenAd> ad,
                       const std::optional<platform::adnet::AdError>& error);
    void AttachVideoListener(platform::adnet::FullScreenAd& ad);
    void OnVideoClosed();
    void OnRVIntiLoaded(std::shared_ptr<platform::adnet::FullScreenAd> ad,
                        const std::optional<platform::adnet::AdError>& error);
    void AttachRVIntiListener(platform::adnet::FullScreenAd& ad);

    // Answers of a load that a newer request replaced are ignored.
    int interstitialRequests = 0;
    int videoRequests = 0;
    int rvintiRequests = 0;
};

}  // namespace ads
