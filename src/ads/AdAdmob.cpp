/*
 * Connects one ad item to the ad network client: it starts the client, requests and shows the
 * banner, and passes loads, clicks and revenue on to analytics. The client answers through
 * callbacks that may outlive the item, so they hold a weak pointer and go through OnMainLoop
 * before they touch any field. A banner moves from OnRequestBanner to OnBannerAdLoaded, and only
 * then does ShowBanner have an effect. Full-screen formats share LoadLatest, which lets only the
 * newest request deliver its answer.
 */
#include "ads/AdAdmob.h"

#include "adconfig/AdConfig.h"
#include "ads/AdNetConvert.h"
#include "ads/AdSdk.h"
#include "ads/TestAdPresenter.h"
#include "adtypes/AdFormat.h"
#include "adtypes/AdMessages.h"
#include "adtypes/AdPaidInfo.h"
#include "analytics/HalberdMsg.h"
#include "engine/Engine.h"
#include "platform/adnet/AdNetClient.h"
#include "util/VexaLog.h"

namespace ads {

using platform::adnet::AdNetClient;
namespace adnet = platform::adnet;

// The weak pointer is locked when the work runs, not when it is queued, so work for an item
// destroyed in between is dropped. The locked pointer keeps the item alive during the call. The
// item must be an AdAdmob, as the cast is unchecked.
void AdAdmob::OnMainLoop(const std::weak_ptr<AdBase>& item, Work work) {
    AdSdk::RunOnMainLoop([item, work = std::move(work)] {
        if (std::shared_ptr<AdBase> live = item.lock()) {
            work(static_cast<AdAdmob&>(*live));
        }
    });
}

void AdAdmob::ChangeParent(engine::Node* go) {
    AdBase::ChangeParent(go);
    InstallTestAdPresenter(go);
}

void AdAdmob::OnInit() {
    // The local network draws its adverts on the ad canvas; a real client draws its own.
    InstallTestAdPresenter(goParent);
    analytics::HalberdMsg::SendSdkInitStart();
    AdNetClient& client = AdNetClient::Instance();
    // Passed on before Initialize, so AddTestDevices has to be called before OnInit for its ids to
    // be part of this configuration.
    if (!testDeviceIds.empty()) {
        client.SetRequestConfiguration({testDeviceIds});
    }
    std::weak_ptr<AdBase> weak = Weak();
    client.Initialize([weak](const adnet::InitializationStatus& status) {
        OnMainLoop(weak, [status](AdAdmob& item) { item.OnInitComplete(status); });
    });
}

// The status is not looked at: any completion marks the item as initialised, which SetMute depends
// on.
void AdAdmob::OnInitComplete(const adnet::InitializationStatus& /*status*/) {
    analytics::HalberdMsg::SendSdkInitComplete();
    util::VexaLog::IntegrationLog("Init...AdSdk...Admob Init Complete!");
    inited = true;
}

void AdAdmob::AddTestDevices(const std::vector<std::string>& ids) {
    testDeviceIds.insert(testDeviceIds.end(), ids.begin(), ids.end());
}

// A call before initialisation completes does nothing and is not remembered, so it has to be
// repeated afterwards.
void AdAdmob::SetMute() {
    if (inited) {
        AdNetClient::Instance().SetAppMuted(true);
    }
}

// Runs the request after GetRetryInterval(), unless the item has been destroyed by then; a waiting
// retry does not keep it alive.
void AdAdmob::RetryLater(Work request) {
    std::weak_ptr<AdBase> weak = Weak();
    AdSdk::Instance()->DelayCallback(GetRetryInterval(), [weak, request] {
        if (std::shared_ptr<AdBase> live = weak.lock()) {
            request(static_cast<AdAdmob&>(*live));
        }
    });
}

// The caller passes the counter of its format and the handler for the answer. If the counter goes
// to 5 for one request and to 6 for the next, the answer to 5 no longer matches and is dropped, so
// a late ad cannot replace a newer one.
void AdAdmob::LoadLatest(adnet::Format format, const std::string& unit, int AdAdmob::*requests,
                         LoadedHandler loaded) {
    const int request = ++(this->*requests);
    std::weak_ptr<AdBase> weak = Weak();
    AdNetClient::Instance().LoadFullScreen(
        format, unit, ConsentedRequest(),
        [weak, request, requests, loaded](std::shared_ptr<adnet::FullScreenAd> ad,
                                          std::optional<adnet::AdError> error) {
            // The counter is compared inside the queued work, so a request made while the answer
            // was waiting in the queue also makes it outdated.
            OnMainLoop(weak, [request, requests, loaded, ad, error](AdAdmob& item) {
                if (request == item.*requests) {
                    (item.*loaded)(ad, error);
                }
            });
        });
}

void AdAdmob::SendPaidInfoMsgEvent(const adnet::AdValue& value, const adnet::ResponseInfo& info,
                                   const std::string& adFormat, const std::string& adUnit) {
    const AdValue paid = ToAdValue(value);
    const AdResponseInfo response = ToAdResponseInfo(info);
    AdPaidInfo paidInfo;
    paidInfo.value = paid.Value();
    paidInfo.currencyCode = paid.currencyCode;
    if (response.loadedAdapter) {
        paidInfo.adNetwork = response.loadedAdapter->adSourceInstanceName;
        paidInfo.adSource = response.loadedAdapter->adSourceName;
    }
    paidInfo.adFormat = adFormat;
    paidInfo.adUnit = adUnit;
    // The bus is told only while an engine runs; analytics gets the revenue either way.
    if (engine::Engine* running = engine::Engine::Current()) {
        running->bus().Broadcast(AdMessages::Msg_AdAdmob_OnPaidInfoEvent, paidInfo);
    }
    analytics::HalberdMsg::SendAdImpressionRevenueMsg(adUnit, adFormat, &response, paid.Value(),
                                                      paid.currencyCode);
}

namespace {

std::string AdapterClass(const adnet::ResponseInfo& info) {
    return info.loadedAdapter ? info.loadedAdapter->adapterClassName : "";
}

adnet::AdSize BannerSize(engine::Node* canvas) {
    switch (AdConfig::Instance()->bannerType) {
        case AdConfig::BANNER_TYPE_STANDARD:
            return adnet::AdSize::Standard();
        case AdConfig::BANNER_TYPE_SMART:
            return adnet::AdSize::Smart();
        // Any type other than standard and smart gets the adaptive size. Its width is the canvas
        // width cut to a whole number, or 720 without a canvas.
        default: {
            const AdSdk* sdk = AdSdk::Instance();
            const int width = canvas ? static_cast<int>(canvas->Size().x) : 720;
            return adnet::AdSize::AnchoredAdaptive(width, sdk && sdk->isLandscape);
        }
    }
}

}  // namespace

void AdAdmob::OnRequestBanner() {
    DebugLog("Banner-Request");
    if (idBanner.empty()) {
        DebugLog("Banner-Request Error:banner id empty.");
        return;
    }
    // The old view goes first, and clearing bannerLoaded keeps ShowBanner from showing the new
    // view before it has loaded.
    if (bannerView) {
        bannerView->Destroy();
        bannerView.reset();
        bannerLoaded = false;
    }
    // A custom position starts at the bottom here; ShowBanner moves the view to its coordinates.
    bannerView = std::make_unique<adnet::BannerView>(AdNetClient::Instance(), idBanner, BannerSize(goParent),
                                                     bannerPosition == AdBannerPosition::Top
                                                         ? adnet::BannerPlacement::Top
                                                         : adnet::BannerPlacement::Bottom);
    std::weak_ptr<AdBase> weak = Weak();
    adnet::BannerListener listener;
    listener.loaded = [weak] { OnMainLoop(weak, [](AdAdmob& item) { item.OnBannerAdLoaded(); }); };
    // The error is copied into the queued work, since the reference need not be valid once this
    // callback returns. The paid value below is copied for the same reason.
    listener.loadFailed = [weak](const adnet::AdError& error) {
        OnMainLoop(weak, [error](AdAdmob& item) { item.OnBannerAdLoadFailed(error); });
    };
    listener.paid = [weak](const adnet::AdValue& value) {
        OnMainLoop(weak, [value](AdAdmob& item) {
            // Kept for the click message, which sends the latest paid value or null if none has
            // come yet.
            item.bannerAdValue = ToAdValue(value);
            // Read when the work runs, by which time the view may be gone or have no response; an
            // empty info then stands in for it.
            const adnet::ResponseInfo info = item.bannerView && item.bannerView->responseInfo()
                                                 ? *item.bannerView->responseInfo()
                                                 : adnet::ResponseInfo{};
            item.SendPaidInfoMsgEvent(value, info, AdFormat::Banner, item.idBanner);
            item.DebugLog("Banner-PaidEvent AdValue:" + std::to_string(value.micros) + "," +
                          AdapterClass(info));
        });
    };
    listener.impression = [weak] {
        OnMainLoop(weak, [](AdAdmob& item) {
            item.DebugLog("Banner-OnAdImpressionRecorded");
            item.SafeCallback(AdEvent::banner_show);
        });
    };
    listener.clicked = [weak] {
        OnMainLoop(weak, [](AdAdmob& item) {
            item.DebugLog("Banner-OnAdClicked");
            item.SafeCallback(AdEvent::banner_click);
            std::optional<AdResponseInfo> info;
            if (item.bannerView && item.bannerView->responseInfo()) {
                info = ToAdResponseInfo(*item.bannerView->responseInfo());
            }
            analytics::HalberdMsg::SendAdClickMsg(item.idBanner, AdFormat::Banner, info ? &*info : nullptr,
                                                  item.bannerAdValue ? &*item.bannerAdValue : nullptr);
        });
    };
    listener.opened = [weak] {
        OnMainLoop(weak, [](AdAdmob& item) { item.DebugLog("Banner-OnAdFullScreenContentOpened"); });
    };
    listener.closed = [weak] {
        OnMainLoop(weak, [](AdAdmob& item) { item.DebugLog("Banner-OnAdFullScreenContentClosed"); });
    };
    // The listener is in place before Load, so even an immediate answer reaches it.
    bannerView->SetListener(std::move(listener));
    bannerView->Load(ConsentedRequest());
    analytics::HalberdMsg::SendAdReqMsg(AdFormat::Banner);
}

void AdAdmob::OnBannerAdLoaded() {
    DebugLog("Banner-Ready");
    bannerRetry = 0;
    bannerLoaded = true;
    if (bannerView) {
        // A loaded banner stays hidden until ShowBanner is called; the event below tells the owner
        // that it can be.
        bannerView->Hide();
    }
    SafeCallback(AdEvent::banner_loaded);
    std::optional<AdResponseInfo> info;
    if (bannerView && bannerView->responseInfo()) {
        info = ToAdResponseInfo(*bannerView->responseInfo());
    }
    analytics::HalberdMsg::SendBannerAdLoadMsg(idBanner, info ? &*info : nullptr, nullptr);
}

void AdAdmob::OnBannerAdLoadFailed(const adnet::AdError& error) {
    DebugLog("Banner-LoadFailed:" + error.message);
    AdBase::OnBannerLoadFailed(error.message);
    // The retry goes through RequestBanner of the base class and not straight to OnRequestBanner.
    // The failure is reported to analytics whether or not a retry follows.
    if (CanRetryBannerReq()) {
        RetryLater([](AdAdmob& item) { item.RequestBanner(); });
    }
    const AdError converted = ToAdError(error);
    analytics::HalberdMsg::SendBannerAdLoadMsg(idBanner, nullptr, &converted);
}

void AdAdmob::ShowBanner() {
    // Does nothing before a banner has loaded, and the wish to show it is not stored.
    if (!bannerLoaded || !bannerView) {
        return;
    }
    // The position is applied on every show, so a change to bannerPosition or the coordinates
    // takes effect at the next call.
    switch (bannerPosition) {
        case AdBannerPosition::Top:
            bannerView->SetPosition(adnet::BannerPlacement::Top);
            break;
        case AdBannerPosition::Bottom:
            bannerView->SetPosition(adnet::BannerPlacement::Bottom);
            break;
        case AdBannerPosition::Custom:
            bannerView->SetPosition(bannerPosX, bannerPosY);
            break;
    }
    bannerView->Show();
}

// Leaves bannerLoaded set, so ShowBanner can bring the same view back without a new request.
void AdAdmob::HideBanner() {
    if (bannerView) {
        bannerView->Hide();
    }
}

}  // namespace ads
