/*
 * Runs the item's interstitial cycle: request, load answer, show, and a new request after the ad
 * closes or fails to show. A request drops the held ad and starts a load; the answer either stores
 * the new ad with its listener or counts a failure and may retry. The listener's handlers go
 * through OnMainLoop, so they change the item's state only there. Follow-up requests use
 * RequestInterstitial, which checks the config switch and the priority first.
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

// An empty id returns before anything is touched, so a held ad and its flag stay as they are.
void AdAdmob::OnRequestInterstitial() {
    DebugLog("Inti-Request");
    if (idInterstitail.empty()) {
        DebugLog("Inti-Request Error: id empty.");
        return;
    }
    if (interstitial) {
        interstitial->Destroy();
        interstitial.reset();
    }
    interstitialLoaded = false;
    analytics::HalberdMsg::SendAdReqMsg(AdFormat::Interstitial);
    // The counter and the handler go in as member pointers, which lets one LoadLatest serve
    // several formats, each with its own count.
    LoadLatest(adnet::Format::Interstitial, idInterstitail, &AdAdmob::interstitialRequests,
               &AdAdmob::OnInterstitialLoaded);
}

void AdAdmob::OnInterstitialLoaded(std::shared_ptr<adnet::FullScreenAd> ad,
                                   const std::optional<adnet::AdError>& error) {
    std::optional<AdResponseInfo> info;
    std::optional<AdError> failure;
    if (!ad || error) {
        DebugLog("Inti-LoadFailed:" + (error ? error->message : std::string()));
        OnIntiLoadFailed(error ? error->message : std::string());
        if (CanRetryIntiReq()) {
            RetryLater([](AdAdmob& item) { item.RequestInterstitial(); });
        }
        if (error) {
            failure = ToAdError(*error);
        }
    } else {
        DebugLog("Inti-Ready");
        interstitialRetry = 0;
        // The listener must be in place before interstitial_loaded goes out, since a handler of
        // that event may show the ad at once.
        AttachInterstitialListener(*ad);
        interstitialLoaded = true;
        interstitial = ad;
        info = ToAdResponseInfo(ad->responseInfo());
        SafeCallback(AdEvent::interstitial_loaded);
    }
    // Both pointers are null when the load gave neither an ad nor an error. They point at locals,
    // so they are valid only during the call.
    analytics::HalberdMsg::SendIntiAdLoadMsg(idInterstitail, info ? &*info : nullptr,
                                             failure ? &*failure : nullptr);
}

void AdAdmob::AttachInterstitialListener(adnet::FullScreenAd& ad) {
    // The handlers get copies because they may run after the ad was destroyed or replaced; the
    // weak pointer keeps them from extending the item's life.
    std::weak_ptr<AdBase> weak = Weak();
    const adnet::ResponseInfo response = ad.responseInfo();
    const std::string unit = ad.adUnitId();
    adnet::FullScreenListener listener;
    listener.paid = [weak, response, unit](const adnet::AdValue& value) {
        OnMainLoop(weak, [value, response, unit](AdAdmob& item) {
            item.interstitialAdValue = ToAdValue(value);
            item.SendPaidInfoMsgEvent(value, response, AdFormat::Interstitial, unit);
            item.DebugLog("Inti-PaidEvent AdValue:" + std::to_string(value.micros) + "," +
                          (response.loadedAdapter ? response.loadedAdapter->adapterClassName : ""));
        });
    };
    listener.impression = [weak] {
        OnMainLoop(weak, [](AdAdmob& item) {
            item.DebugLog("Inti-OnAdImpressionRecorded");
            item.SafeCallback(AdEvent::interstitial_show_success);
        });
    };
    listener.clicked = [weak, response, unit] {
        OnMainLoop(weak, [response, unit](AdAdmob& item) {
            item.DebugLog("Inti-OnAdClicked");
            item.SafeCallback(AdEvent::interstitial_click);
            const AdResponseInfo info = ToAdResponseInfo(response);
            // The value is null as long as no paid event has been handled.
            analytics::HalberdMsg::SendAdClickMsg(
                unit, AdFormat::Interstitial, &info,
                item.interstitialAdValue ? &*item.interstitialAdValue : nullptr);
        });
    };
    listener.opened = [weak, unit] {
        OnMainLoop(weak, [unit](AdAdmob& item) {
            item.DebugLog("Inti-Show");
            item.interstitialAdStartTimeStamp = util::TimerUtils::GetTimeStamp();
            item.SafeCallback(AdEvent::interstitial_opened);
            analytics::HalberdMsg::SendAdShowMsg(unit, AdFormat::Interstitial);
        });
    };
    listener.closed = [weak, response, unit] {
        OnMainLoop(weak, [response, unit](AdAdmob& item) {
            item.DebugLog("Inti-AdClosed");
            item.interstitialLoaded = false;
            item.SafeCallback(AdEvent::interstitial_closed);
            const AdResponseInfo info = ToAdResponseInfo(response);
            analytics::HalberdMsg::SendAdCloseMsg(unit, AdFormat::Interstitial, &info,
                                                  item.interstitialAdStartTimeStamp);
            // Comes last, so the closed event and the close report are out before a new request
            // can destroy the shown ad.
            item.RequestInterstitial();
        });
    };
    listener.showFailed = [weak, unit](const adnet::AdError& error) {
        OnMainLoop(weak, [error, unit](AdAdmob& item) {
            item.DebugLog("Inti-Show Failed:" + error.message);
            item.interstitialLoaded = false;
            item.SafeCallback(AdEvent::interstitial_show_failed);
            item.RequestInterstitial();
            analytics::HalberdMsg::SendAdShowMsg(unit, AdFormat::Interstitial, std::to_string(error.code));
        });
    };
    ad.SetListener(std::move(listener));
}

// Asks the ad itself instead of reading interstitialLoaded, so an ad that can no longer be shown
// counts as not loaded.
bool AdAdmob::IsInterstitalLoaded() const {
    return interstitial && interstitial->CanShow();
}

void AdAdmob::ShowInterstitial() {
    if (IsInterstitalLoaded()) {
        interstitial->Show();
    }
}

}  // namespace ads
