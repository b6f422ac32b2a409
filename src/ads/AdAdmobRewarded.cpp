/*
 * Runs the load, show and reward cycles of two formats, rewarded video and rewarded interstitial.
 * Each cycle has a held ad, a retry count and a reward flag. The reward callback passed to Show
 * sets the flag, and the close handling turns it into a finished event ahead of the closed event.
 * A close or a failed show leads to a new request through RequestVideo or RequestRVInti, which
 * check the config switch and the priority first.
 */
#include "ads/AdAdmob.h"
#include "ads/AdNetConvert.h"
#include "adtypes/AdFormat.h"
#include "analytics/HalberdMsg.h"
#include "platform/adnet/AdNetClient.h"
#include "util/TimerUtils.h"

namespace ads {

using platform::adnet::AdNetClient;
namespace adnet = platform::adnet;

namespace {

// Gives an empty string if no adapter is recorded, so the log lines can append the result without
// a check.
std::string AdapterClass(const adnet::ResponseInfo& info) {
    return info.loadedAdapter ? info.loadedAdapter->adapterClassName : "";
}

}  // namespace

// There is no loaded flag to clear: IsVideoLoaded goes by the held ad alone, so dropping it
// already makes the video unavailable. An empty id returns early and leaves a held ad in place.
void AdAdmob::OnRequestVideo() {
    DebugLog("RewardVideo-Request");
    if (idVideo.empty()) {
        DebugLog("RewardVideo-Request Error: id empty.");
        return;
    }
    if (rewardVideo) {
        rewardVideo->Destroy();
        rewardVideo.reset();
    }
    analytics::HalberdMsg::SendAdReqMsg(AdFormat::RewardVideo);
    LoadLatest(adnet::Format::Rewarded, idVideo, &AdAdmob::videoRequests, &AdAdmob::OnVideoLoaded);
}

// The answer counts as a failure if the ad is null or an error came with it, so an ad that arrives
// together with an error is not kept.
void AdAdmob::OnVideoLoaded(std::shared_ptr<adnet::FullScreenAd> ad,
                            const std::optional<adnet::AdError>& error) {
    std::optional<AdResponseInfo> info;
    std::optional<AdError> failure;
    if (!ad || error) {
        DebugLog("RewardVideo-LoadFailed:" + (error ? error->message : std::string()));
        OnRewardVideoFailed(error ? error->message : std::string());
        // OnRewardVideoFailed has already raised rewardVideoRetry, so this failure is included:
        // the first one after a good load makes the count 1, the second 2. A good load sets it
        // back to 0.
        if (CanRetryVideoReq()) {
            RetryLater([](AdAdmob& item) { item.RequestVideo(); });
        }
        if (error) {
            failure = ToAdError(*error);
        }
    } else {
        DebugLog("RewardVideo-Ready");
        rewardVideoRetry = 0;
        // Attached before rewardvideo_loaded goes out, because a handler of that event may start
        // the show straight away.
        AttachVideoListener(*ad);
        rewardVideo = ad;
        info = ToAdResponseInfo(ad->responseInfo());
        SafeCallback(AdEvent::rewardvideo_loaded);
    }
    analytics::HalberdMsg::SendRewardedAdLoadMsg(idVideo, info ? &*info : nullptr,
                                                 failure ? &*failure : nullptr);
}

// Wires the client's events for one video ad to the item. The handlers work on copies of the
// response and unit, since rewardVideo may already be reset when their queued work runs.
void AdAdmob::AttachVideoListener(adnet::FullScreenAd& ad) {
    std::weak_ptr<AdBase> weak = Weak();
    const adnet::ResponseInfo response = ad.responseInfo();
    const std::string unit = ad.adUnitId();
    adnet::FullScreenListener listener;
    listener.paid = [weak, response, unit](const adnet::AdValue& value) {
        OnMainLoop(weak, [value, response, unit](AdAdmob& item) {
            item.rewardedAdValue = ToAdValue(value);
            item.SendPaidInfoMsgEvent(value, response, AdFormat::RewardVideo, unit);
            item.DebugLog("RewardVideo-PaidEvent AdValue:" + std::to_string(value.micros) + "," +
                          AdapterClass(response));
        });
    };
    listener.impression = [weak] {
        OnMainLoop(weak, [](AdAdmob& item) { item.DebugLog("RewardVideo-ShowSuccess"); });
    };
    listener.clicked = [weak, response, unit] {
        OnMainLoop(weak, [response, unit](AdAdmob& item) {
            item.DebugLog("RewardVideo-AdClicked");
            item.SafeCallback(AdEvent::rewardvideo_click);
            const AdResponseInfo info = ToAdResponseInfo(response);
            analytics::HalberdMsg::SendAdClickMsg(unit, AdFormat::RewardVideo, &info,
                                                  item.rewardedAdValue ? &*item.rewardedAdValue : nullptr);
        });
    };
    listener.opened = [weak, unit] {
        OnMainLoop(weak, [unit](AdAdmob& item) {
            // Clears what an earlier show left, so the flag that OnVideoClosed reads belongs to
            // this show.
            item.getReward = false;
            item.DebugLog("RewardVideo-Show");
            item.SafeCallback(AdEvent::rewardvideo_opened);
            item.rewardedAdStartTimeStamp = util::TimerUtils::GetTimeStamp();
            analytics::HalberdMsg::SendAdShowMsg(unit, AdFormat::RewardVideo);
        });
    };
    listener.closed = [weak, response, unit] {
        OnMainLoop(weak, [weak, response, unit](AdAdmob& item) {
            const AdResponseInfo info = ToAdResponseInfo(response);
            analytics::HalberdMsg::SendAdCloseMsg(unit, AdFormat::RewardVideo, &info,
                                                  item.rewardedAdStartTimeStamp);
            // A frame later, so that a reward that arrives just after the close is seen first.
            OnMainLoop(weak, [](AdAdmob& later) { later.OnVideoClosed(); });
        });
    };
    listener.showFailed = [weak, unit](const adnet::AdError& error) {
        OnMainLoop(weak, [error, unit](AdAdmob& item) {
            item.DebugLog("RewardVideo-Show Failed:" + error.message);
            // Reset before the event, so a handler that asks IsVideoLoaded gets false.
            item.rewardVideo.reset();
            item.SafeCallback(AdEvent::rewardvideo_show_failed);
            analytics::HalberdMsg::SendAdShowMsg(unit, AdFormat::RewardVideo, std::to_string(error.code));
            // As after a close: without a new load no video would be offered again in this run.
            item.RequestVideo();
        });
    };
    ad.SetListener(std::move(listener));
}

// Ends a show: with a reward it sends rewardvideo_finished, then rewardvideo_closed; without one,
// only rewardvideo_closed. If the close was queued just ahead of the reward, the close work
// reports the close, the reward's work sets getReward, and this call then finds it true.
void AdAdmob::OnVideoClosed() {
    DebugLog("RewardVideo-Closed");
    if (getReward) {
        SafeCallback(AdEvent::rewardvideo_finished);
        getReward = false;
    }
    SafeCallback(AdEvent::rewardvideo_closed);
    // Dropped before the request, so OnRequestVideo has no ad to destroy, and no used ad stays
    // held even if the config or the priority stops RequestVideo.
    rewardVideo.reset();
    RequestVideo();
}

bool AdAdmob::IsVideoLoaded() const {
    return rewardVideo && rewardVideo->CanShow();
}

void AdAdmob::ShowRewardedVideo() {
    if (!IsVideoLoaded()) {
        return;
    }
    std::weak_ptr<AdBase> weak = Weak();
    // Read now, because rewardVideo may be null or hold another ad by the time the reward is
    // handled.
    const adnet::ResponseInfo response = rewardVideo->responseInfo();
    const std::string unit = rewardVideo->adUnitId();
    rewardVideo->Show([weak, response, unit](const adnet::Reward&) {
        OnMainLoop(weak, [response, unit](AdAdmob& item) {
            // Only notes that the reward was earned; rewardvideo_finished waits for OnVideoClosed.
            item.getReward = true;
            item.DebugLog("RewardVideo-Get Reward");
            const AdResponseInfo info = ToAdResponseInfo(response);
            analytics::HalberdMsg::SendAdRewardedMsg(unit, AdFormat::RewardVideo, &info,
                                                     item.rewardedAdValue ? &*item.rewardedAdValue : nullptr);
        });
    });
}

void AdAdmob::OnRequestRVInti() {
    if (idRVInti.empty()) {
        DebugLog("reward inti id empty.");
        return;
    }
    rvintiLoaded = false;
    if (rewardedInterstitialAd) {
        rewardedInterstitialAd->Destroy();
        rewardedInterstitialAd.reset();
    }
    LoadLatest(adnet::Format::RewardedInterstitial, idRVInti, &AdAdmob::rvintiRequests,
               &AdAdmob::OnRVIntiLoaded);
}

// Success returns early and the rest handles failure. OnRVIntiFailed raises rvintiRetry before
// CanRetryRVIntiReq is asked, and a good load sets it back to 0.
void AdAdmob::OnRVIntiLoaded(std::shared_ptr<adnet::FullScreenAd> ad,
                             const std::optional<adnet::AdError>& error) {
    if (ad && !error) {
        DebugLog("RewardedInterstitialAd-Loaded");
        rvintiRetry = 0;
        AttachRVIntiListener(*ad);
        rewardedInterstitialAd = ad;
        rvintiLoaded = true;
        SafeCallback(AdEvent::rvinterstitial_loaded);
        return;
    }
    OnRVIntiFailed(error ? error->message : std::string());
    if (CanRetryRVIntiReq()) {
        RetryLater([](AdAdmob& item) { item.RequestRVInti(); });
    }
}

void AdAdmob::AttachRVIntiListener(adnet::FullScreenAd& ad) {
    std::weak_ptr<AdBase> weak = Weak();
    const adnet::ResponseInfo response = ad.responseInfo();
    const std::string unit = ad.adUnitId();
    adnet::FullScreenListener listener;
    listener.paid = [weak, response, unit](const adnet::AdValue& value) {
        OnMainLoop(weak, [value, response, unit](AdAdmob& item) {
            item.SendPaidInfoMsgEvent(value, response, AdFormat::RewardedInterstitial, unit);
            item.DebugLog("RewardedInterstitialAd-OnAdPaid:" + std::to_string(value.micros) + "," +
                          AdapterClass(response));
        });
    };
    listener.impression = [weak] {
        OnMainLoop(weak,
                   [](AdAdmob& item) { item.DebugLog("RewardedInterstitialAd-OnAdImpressionRecorded"); });
    };
    listener.clicked = [weak] {
        OnMainLoop(weak, [](AdAdmob& item) {
            item.DebugLog("RewardedInterstitialAd-Cliked");
            item.SafeCallback(AdEvent::rvinterstitial_click);
        });
    };
    listener.opened = [weak] {
        OnMainLoop(weak, [](AdAdmob& item) {
            item.DebugLog("RewardedInterstitialAd-Opened");
            item.rvintiLoaded = false;
            item.SafeCallback(AdEvent::rvinterstitial_opened);
        });
    };
    listener.closed = [weak] {
        OnMainLoop(weak, [](AdAdmob& item) {
            item.DebugLog("RewardedInterstitialAd-Closed");
            // The flag has to be read before it is cleared below. A reward counts here if its work
            // ran before this one, and finished then precedes closed.
            if (item.getRVIntiReward) {
                item.SafeCallback(AdEvent::rvinterstitial_finished);
            }
            item.getRVIntiReward = false;
            item.rvintiLoaded = false;
            // Dropped before the closed event, so its handlers find IsRVInterstitalLoaded false.
            // RequestRVInti comes last, so these resets can't undo what a new load sets up.
            item.rewardedInterstitialAd.reset();
            item.SafeCallback(AdEvent::rvinterstitial_closed);
            item.RequestRVInti();
        });
    };
    listener.showFailed = [weak](const adnet::AdError&) {
        OnMainLoop(weak, [](AdAdmob& item) {
            item.DebugLog("RewardedInterstitialAd-Show Failed");
            item.getRVIntiReward = false;
            item.rvintiLoaded = false;
            item.rewardedInterstitialAd.reset();
            item.SafeCallback(AdEvent::rvinterstitial_show_failed);
            item.RequestRVInti();
        });
    };
    ad.SetListener(std::move(listener));
}

bool AdAdmob::IsRVInterstitalLoaded() const {
    return rewardedInterstitialAd && rewardedInterstitialAd->CanShow();
}

void AdAdmob::ShowRewardedInterstitial() {
    if (!IsRVInterstitalLoaded()) {
        return;
    }
    // Cleared before Show, whereas the video clears its flag when the ad opens; in both cases a
    // flag left by an earlier show is not counted.
    getRVIntiReward = false;
    std::weak_ptr<AdBase> weak = Weak();
    rewardedInterstitialAd->Show([weak](const adnet::Reward&) {
        OnMainLoop(weak, [](AdAdmob& item) {
            item.getRVIntiReward = true;
            item.DebugLog("RewardedInterstitialAd-getRVIntiReward:True");
        });
    });
}

}  // namespace ads
