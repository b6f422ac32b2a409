/*
 * Drives the app-open advert through a cycle: load, wait for a resume, show, drop, load again. The
 * `mediation_inited` event starts it when `adResume` is 3, by reading the unit id and delay,
 * installing the show hook in the core and requesting the first advert. The core calls that hook
 * on a resume, and ShowTask puts up the break screen before it calls ShowAdIfAvailable. The
 * network client's callbacks pass through OnMainLoop before they touch the manager, and both a
 * close and a failed show end in OnClosed, which requests the next advert.
 */
#include "ads/AdOpenManager.h"

#include "adconfig/AdConfig.h"
#include "ads/AdBase.h"
#include "ads/AdNetConvert.h"
#include "ads/AdSdk.h"
#include "adtypes/AdFormat.h"
#include "adtypes/AdMessages.h"
#include "adtypes/AdPaidInfo.h"
#include "analytics/AnalyticsManager.h"
#include "engine/Engine.h"
#include "platform/adnet/AdNetClient.h"
#include "util/VexaLog.h"

namespace ads {

namespace adnet = platform::adnet;

namespace {

constexpr double kResumeAllowedAgainSeconds = 3;

// Runs `work` on the main loop with the live manager.
void OnMainLoop(std::function<void(AdOpenManager&)> work) {
    // The manager is looked up when the work runs, not when it is queued.
    AdSdk::RunOnMainLoop([work = std::move(work)] { work(*AdOpenManager::Instance()); });
}

}  // namespace

void AdOpenManager::Debug(const std::string& text) {
    util::VexaLog::Debug(AdBase::TAG, "AdOpen-" + text);
}

void AdOpenManager::Report(const std::string& action) {
    analytics::AnalyticsManager::Instance()->OnEvent("ADOpen:" + action + ":admob");
}

void AdOpenManager::Init() {
    if (ready) {
        return;
    }
    if (engine::Engine* running = engine::Engine::Current()) {
        running->bus().AddListener(AdMessages::MESSAGE_ADSDK_EVENT,
                                   std::function<void(std::string, AdEvent)>([](std::string, AdEvent event) {
                                       AdOpenManager::Instance()->OnAdSdkEvent(event);
                                   }));
    }
    ready = true;
}

void AdOpenManager::OnAdSdkEvent(AdEvent event) {
    if (event == AdEvent::mediation_inited) {
        OnInitOpenAd();
    }
}

void AdOpenManager::ReadRemoteConfig() {
    // The values are read once; later configuration changes do not reach `adUnitId` or
    // `showAdDelay` through here.
    if (initRemoteConfig) {
        return;
    }
    initRemoteConfig = true;
    const AdConfig::Options opts = AdConfig::Instance()->GetOpts("openad_id");
    const std::string unit = AdConfig::GetOptAsString(opts, "admob", "");
    // An empty parameter leaves an id set beforehand in place.
    if (!unit.empty()) {
        adUnitId = unit;
    }
    showAdDelay = AdConfig::GetOptAsDoublt(opts, "delay", 0);
    // "adbreak" is read with the others, but the ad-break screen shows before every app-open ad.
    AdConfig::GetOptAsInt(opts, "adbreak", 0);
}

void AdOpenManager::OnInitOpenAd() {
    if (AdConfig::Instance()->adResume != 3) {
        return;
    }
    ReadRemoteConfig();
    if (adUnitId.empty()) {
        Debug("adUnitId is empty!");
        return;
    }
    // Installed only once an id is known, so this manager gives the core no hook while the feature
    // is off.
    AdSdk::Instance()->adOpenShowCallback = [] { AdOpenManager::Instance()->AdOpenShowCallback(); };
    LoadAd();
}

void AdOpenManager::LoadAd() {
    Report("Request");
    adnet::AdNetClient::Instance().LoadFullScreen(
        adnet::Format::AppOpen, adUnitId, ConsentedRequest(),
        [](std::shared_ptr<adnet::FullScreenAd> loaded, std::optional<adnet::AdError> error) {
            OnMainLoop([loaded, error](AdOpenManager& manager) {
                // A failed load leaves `ad` as it was and starts no other load; ReLoadAd makes a
                // new attempt.
                if (!loaded || error) {
                    Report("Fail");
                    Debug("LoadFailed");
                    return;
                }
                manager.ad = loaded;
                Report("Loaded");
            });
        });
}

void AdOpenManager::ReLoadAd() {
    if (AdConfig::Instance()->adResume == 3 && !adUnitId.empty()) {
        LoadAd();
    }
}

void AdOpenManager::AdOpenShowCallback() {
    // With `adAfterRate` set, players who have not rated get neither the break screen nor the
    // advert.
    if (AdConfig::Instance()->adAfterRate && !AdSdk::Instance()->UserRated()) {
        return;
    }
    node()->StartTask(ShowTask(showAdDelay));
}

engine::Task AdOpenManager::ShowTask(double delay) {
    // The ad-break screen, obtained on first use.
    if (!adBreak) {
        adBreak = AdSdk::Instance()->AdBreakItem();
    }
    if (adBreak) {
        adBreak->SetActive(true);
        adBreak->SetAsLastSibling();
    }
    // Its moment on screen.
    co_await engine::WaitSeconds(delay);
    // Away with it, whether or not an advert follows.
    if (adBreak) {
        adBreak->SetActive(false);
    }
    // The advert.
    ShowAdIfAvailable();
}

void AdOpenManager::ShowAdIfAvailable() {
    // Presence alone is not enough: a loaded advert can still refuse through CanShow. The outside
    // check runs last, only when the other conditions allow a show.
    if (adUnitId.empty() || !ad || !ad->CanShow() || isShowingAd ||
        (checkShowCallback && !checkShowCallback())) {
        return;
    }
    // The listener goes on before Show so that no event of this show is missed. Resume adverts are
    // switched off before it too, until OnClosed turns them back on after its delay.
    AttachListener(*ad);
    Debug("Show");
    AdSdk::Instance()->SetShowResumeAdState(false);
    ad->Show();
}

void AdOpenManager::AttachListener(adnet::FullScreenAd& shown) {
    // Copied into the paid callback, because OnClosed may already have released the advert when
    // that work runs.
    const adnet::ResponseInfo response = shown.responseInfo();
    adnet::FullScreenListener listener;
    listener.paid = [response](const adnet::AdValue& value) {
        OnMainLoop([value, response](AdOpenManager& manager) {
            Debug("value:" + std::to_string(value.micros));
            AdPaidInfo info;
            // Micros to whole currency units: 2500000 becomes 2.5.
            info.value = static_cast<double>(value.micros) / 1000000.0;
            info.currencyCode = value.currencyCode;
            if (response.loadedAdapter) {
                info.adNetwork = response.loadedAdapter->adSourceInstanceName;
                info.adSource = response.loadedAdapter->adSourceName;
            }
            info.adFormat = AdFormat::OpenAd;
            info.adUnit = manager.adUnitId;
            if (engine::Engine* running = engine::Engine::Current()) {
                running->bus().Broadcast(AdMessages::Msg_AdAdmob_OnPaidInfoEvent, info);
            }
        });
    };
    listener.impression = [] {
        OnMainLoop([](AdOpenManager&) {
            Debug("ImpressionRecorded");
            Report("Open");
        });
    };
    listener.clicked = [] { OnMainLoop([](AdOpenManager&) { Debug("Clicked"); }); };
    listener.opened = [] {
        OnMainLoop([](AdOpenManager& manager) {
            manager.isShowingAd = true;
            Debug("Opened");
        });
    };
    listener.closed = [] {
        OnMainLoop([](AdOpenManager& manager) {
            Debug("Closed");
            manager.OnClosed();
        });
    };
    listener.showFailed = [](const adnet::AdError&) {
        OnMainLoop([](AdOpenManager& manager) {
            Debug("ShowFailed");
            // Takes the same exit as a close; otherwise resume adverts would stay switched off.
            manager.OnClosed();
        });
    };
    shown.SetListener(std::move(listener));
}

void AdOpenManager::OnClosed() {
    // The shown advert is dropped before the new request, so ShowAdIfAvailable does nothing until
    // the next one has loaded.
    ad.reset();
    isShowingAd = false;
    // Returning from the app-open advert itself must not count as a return from the background.
    AdSdk::Instance()->DelayCallback(kResumeAllowedAgainSeconds,
                                     [] { AdSdk::Instance()->SetShowResumeAdState(true); });
    LoadAd();
}

}  // namespace ads
