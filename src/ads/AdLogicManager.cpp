/*
 * Runs the start-up as a chain of asynchronous steps. An entry point stores its arguments and
 * starts InitExceptAd, which waits a frame, then sets up analytics and the configuration
 * providers. With InitWithCmpCheck, the configuration-ready message leads through the consent
 * check to InitAdsdk; Init instead starts the ad layer on a timer and, unless told to skip them,
 * reminders at once. The flag `inited` lets only the first entry call through, whichever one it
 * is, and `adsInited` does the same for the ad start after consent. The quit dialogs and the break
 * screen use the canvas stored at entry.
 */
#include "ads/AdLogicManager.h"

#include "adconfig/AdConfig.h"
#include "adconfig/RemoteConfigMode.h"
#include "ads/AdItemFactory.h"
#include "ads/AdOpenManager.h"
#include "ads/AdSdk.h"
#include "ads/AdTestDevices.h"
#include "ads/AdViews.h"
#include "ads/SelfAdQuitDialog.h"
#include "ads/SelfAdWrapper.h"
#include "ads/TestAdPresenter.h"
#include "ads/UpgradePrompt.h"
#include "ads/VexaAdBreak.h"
#include "ads/VexaQuitWindow.h"
#include "adtypes/AdMessages.h"
#include "analytics/AnalyticsManager.h"
#include "analytics/FirebaseAnalytics.h"
#include "analytics/GaAnalytics.h"
#include "consent/UIConsentForm.h"
#include "consent/UmpManager.h"
#include "engine/Engine.h"
#include "notify/NotificationManager.h"
#include "platform/services/AppServices.h"
#include "platform/services/url/UrlOpener.h"
#include "remoteconfig/DefaultConfig.h"
#include "remoteconfig/EngineRemoteConfig.h"
#include "remoteconfig/FirebaseReady.h"
#include "remoteconfig/FirebaseRemoteConfig.h"
#include "remoteconfig/VexaSdkSettings.h"
#include "ui/UIFloatDialog.h"
#include "ui/VexaFloatDialog.h"
#include "util/VexaLog.h"

namespace ads {
namespace {

using util::VexaLog::IntegrationLog;

const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

// A float dialog shown somewhere below `root`.
bool AnyFloatDialogActive(const engine::Node& root) {
    // Depth-first search that leaves out a whole subtree when its top node is hidden or destroyed,
    // so a dialog under a hidden panel does not count. The root itself is not tested.
    for (const auto& child : root.children()) {
        if (child->IsDestroyed() || !child->activeSelf()) {
            continue;
        }
        if (child->GetComponent<ui::UIFloatDialog>() || child->GetComponent<ui::VexaFloatDialog>() ||
            AnyFloatDialogActive(*child)) {
            return true;
        }
    }
    return false;
}

// Each switch adds its own bit: debug and warning on, the rest off, gives Enable_Debug |
// Enable_Warning; with all off the mask stays Enable_None.
int LogMask(const remoteconfig::VexaSdkSettings& settings) {
    int mask = util::VexaLog::Enable_None;
    if (settings.isDebugLogEnable) {
        mask |= util::VexaLog::Enable_Debug;
    }
    if (settings.isInfoLogEnable) {
        mask |= util::VexaLog::Enable_Info;
    }
    if (settings.isWarringLogEnable) {
        mask |= util::VexaLog::Enable_Warning;
    }
    if (settings.isExceptionLogEnable) {
        mask |= util::VexaLog::Enable_Error;
    }
    return mask;
}

// Callbacks fetch the manager through this instead of capturing `this`, so they hold no pointer
// that could outlive it.
AdLogicManager* Live() {
    return AdLogicManager::Instance();
}

}  // namespace

void AdLogicManager::InitWithCmpCheck(engine::Node* canvas, bool autoBanner, bool checkRemoteConfig) {
    InitWithCmpCheck(canvas, nullptr, false, autoBanner, checkRemoteConfig);
}

void AdLogicManager::InitWithCmpCheck(engine::Node* canvas, NotificationSettingCallback ntfSettingCallback,
                                      bool skipNtf, bool autoBanner, bool checkRemoteConfig) {
    if (inited) {
        return;
    }
    // Ahead of the game's own listener, so that the consent check runs first.
    if (engine::Engine* running = engine::Engine::Current(); running && !readyListening_) {
        // Keeps a second listener from being added. The listener must be in place before
        // InitExceptAd starts the configuration, or the ready message could go by unheard and the
        // consent check would not run.
        readyListening_ = true;
        const engine::Node::Ref self = node()->GetRef();
        running->bus().AddListener(AdMessages::MESSAGE_ADCONFIG_READY, std::function<void()>([self] {
                                       if (self) {
                                           Live()->OnAdConfigReady();
                                       }
                                   }));
    }
    InitSetting();
    IntegrationLog("InitExceptAd...");
    checkCmpRemoteConfig = checkRemoteConfig;
    Store(canvas, std::move(ntfSettingCallback), skipNtf, autoBanner);
    node()->StartTask(InitExceptAd());
}

// Adds no configuration-ready listener, so this path does not go through OnAdConfigReady and
// InitAdsdk, and `adsInited` stays false; the ad layer starts from DelayedAdStart.
void AdLogicManager::Init(engine::Node* canvas, double delayInitAds,
                          NotificationSettingCallback ntfSettingCallback, bool skipNtf, bool autoShowBanner) {
    if (inited) {
        return;
    }
    InitSetting();
    IntegrationLog("Init...");
    Store(canvas, std::move(ntfSettingCallback), skipNtf, autoShowBanner);
    node()->StartTask(InitExceptAd());
    if (!initSkipNtf) {
        // Null keeps the hook that Store has just saved.
        InitNotification(nullptr);
    }
    node()->StartTask(DelayedAdStart(delayInitAds, autoShowBanner));
}

void AdLogicManager::InitSetting() {
    util::VexaLog::Info("InitSetting...");
    // Without a settings instance the configuration mode and the log switches keep their current
    // values.
    if (const remoteconfig::VexaSdkSettings* settings = remoteconfig::VexaSdkSettings::Instance()) {
        settings->LogInfo();
        REMOTECONFIG_MODE = settings->remoteConfigMode;
        util::VexaLog::SetLogType(LogMask(*settings));
    }
    // The ids come through a callback and are appended to the manager live at that moment.
    // OnCreateAdItem passes the list as it stands, so ids that arrive after an item's creation do
    // not reach it that way.
    ReadTestDevices([](std::vector<std::string> ids) {
        if (AdLogicManager* self = Live()) {
            self->testDevices.insert(self->testDevices.end(), ids.begin(), ids.end());
        }
    });
}

void AdLogicManager::Store(engine::Node* canvas, NotificationSettingCallback hook, bool skipNtf,
                           bool autoBanner) {
    canvasGo = canvas ? canvas->GetRef() : engine::Node::Ref();
    notificationSettingCallback = std::move(hook);
    showBannerAfterLoaded = autoBanner;
    initSkipNtf = skipNtf;
    inited = true;
    RegisterAdViews();
    consent::InstallConsentForm(canvas);
}

engine::Task AdLogicManager::InitExceptAd() {
    // The app-services check; its answer arrives on a later frame of the main loop.
    IntegrationLog("Init...Firebase CheckAndFixDependenciesAsync...");
    const platform::DependencyStatus status = platform::CheckDependencies();
    co_await engine::NextFrame();
    // Set before InitAnalytics and InitRemoteConfig, which add their Firebase parts only when it
    // is true. A failed check is logged and start-up goes on without those parts.
    FirebaseReady = status == platform::DependencyStatus::Available;
    if (!FirebaseReady) {
        util::VexaLog::Error("Could not resolve all Firebase dependencies: " +
                             platform::DependencyStatusName(status));
    }
    remoteconfig::SetFirebaseReady(FirebaseReady);
    IntegrationLog(std::string("Init...Firebase IsFirebaseRady: ") + TrueFalse(FirebaseReady));
    InitAnalytics();
    InitRemoteConfig();
}

void AdLogicManager::InitAnalytics() {
    IntegrationLog("Init...InitAnalytics...");
    std::vector<std::unique_ptr<analytics::AnalyticsAbstract>> items;
    IntegrationLog("GaAnalytics");
    items.push_back(std::make_unique<analytics::GaAnalytics>());
    if (FirebaseReady) {
        IntegrationLog("FirebaseAnalytics");
        items.push_back(std::make_unique<analytics::FirebaseAnalytics>());
    }
    analytics::AnalyticsManager::Instance()->Init(std::move(items));
}

void AdLogicManager::InitRemoteConfig() {
    IntegrationLog("Init...InitRemoteConfig...");
    std::vector<AdConfig::Provider> providers = {std::make_shared<remoteconfig::DefaultConfig>(),
                                                 std::make_shared<remoteconfig::EngineRemoteConfig>()};
    if (FirebaseReady) {
        providers.push_back(std::make_shared<remoteconfig::FirebaseRemoteConfig>());
    }
    AdConfig::Instance()->Init(std::move(providers));
}

void AdLogicManager::OnAdConfigReady() {
    IntegrationLog("Init...OnAdConfigReady ");
    // The start callback is assigned before either check is called, so that a check that fires it
    // immediately finds it in place.
    consent::UmpManager& ump = *consent::UmpManager::Instance();
    // Ads may start from an earlier run's consent before this run's answer arrives.
    ump.consentInfoStartCallback = [] {
        const bool canRequestAds = consent::UmpManager::Instance()->CanRequestAds();
        IntegrationLog(std::string("Init...CheckConsentInformation Start canReqAds:") +
                       TrueFalse(canRequestAds));
        // When this start comes first, the InitAdsdk call made with the result returns at once
        // because of `adsInited`.
        if (canRequestAds) {
            Live()->InitAdsdk();
        }
    };
    IntegrationLog("Init...CheckConsentInformation Start");
    if (checkCmpRemoteConfig) {
        ump.CheckConsentInformationByRemoteConfig([](int result) {
            IntegrationLog("Init...CheckConsentInformation ByRemoteConfig result:" + std::to_string(result));
            Live()->InitAdsdk();
        });
    } else {
        ump.CheckConsentInformation([](int result) {
            IntegrationLog("Init...CheckConsentInformation result:" + std::to_string(result));
            Live()->InitAdsdk();
        });
    }
}

void AdLogicManager::InitAdsdk() {
    if (adsInited) {
        return;
    }
    // Set before the start, so a nested call from a callback during StartAdLayer returns at once.
    adsInited = true;
    StartAdLayer(showBannerAfterLoaded);
    if (!initSkipNtf) {
        IntegrationLog("Init...NotificationManager...");
        notify::NotificationManager::Instance()->Init(notificationSettingCallback);
    }
}

void AdLogicManager::StartAdLayer(bool autoShowBanner) {
    // The app-open manager must listen before the core starts, or a `mediation_inited` event sent
    // during the core's Init would pass it by.
    AdOpenManager::Instance()->Init();
    AdSdk* sdk = AdSdk::Instance();
    sdk->openUrlCallback = [](const std::string& url) { platform::UrlOpener::Open(url); };
    InstallTestAdPresenter(canvasGo.get());
    sdk->Init(
        canvasGo.get(), [](const std::string& name) { return Live()->OnCreateAdItem(name); }, autoShowBanner);
    sdk->SetAdBreakItemCallback([] { return Live()->GetAdBreakItem(); });
}

engine::Task AdLogicManager::DelayedAdStart(double delay, bool autoShowBanner) {
    // Waits a frame even for a delay of 0 or less; a delay of 2 adds two seconds after that frame.
    co_await engine::NextFrame();
    if (delay > 0) {
        co_await engine::WaitSeconds(delay);
    }
    StartAdLayer(autoShowBanner);
}

void AdLogicManager::InitNotification(NotificationSettingCallback ntfSettingCallback) {
    if (ntfSettingCallback) {
        notificationSettingCallback = std::move(ntfSettingCallback);
    }
    notify::NotificationManager::Instance()->Init(notificationSettingCallback);
}

std::shared_ptr<AdBase> AdLogicManager::OnCreateAdItem(const std::string& name) {
    return CreateAdItem(name, testDevices);
}

engine::Node* AdLogicManager::GetAdBreakItem() {
    // A hook, when set, replaces the built-in screen, even if it returns null. Callers must accept
    // null, which also results when the built-in screen cannot be created.
    if (adBreakItemCallback) {
        return adBreakItemCallback();
    }
    auto* adBreak = VexaAdBreak::Create<VexaAdBreak>(canvasGo.get(), VexaAdBreak::kTemplate);
    return adBreak ? adBreak->node() : nullptr;
}

void AdLogicManager::ShowUpgradeDialog() {
    ShowUpgradeDialog(canvasGo.get());
}

void AdLogicManager::ShowUpgradeDialog(engine::Node* canvas) {
    ShowUpgradePrompt(canvas);
}

bool AdLogicManager::CanShowQuit() const {
    // Without a canvas the answer is false, so ShowQuit does not reach its Create calls with a
    // null parent.
    return canvasGo && !AnyFloatDialogActive(*canvasGo.get());
}

bool AdLogicManager::IsQuitDialogActive() const {
    return (quitDialogNode_ && quitDialogNode_->activeSelf()) || (quitNode_ && quitNode_->activeSelf());
}

void AdLogicManager::ShowQuit() {
    if (!CanShowQuit()) {
        return;
    }
    AdSdk* sdk = AdSdk::Instance();
    std::shared_ptr<const AdCampaign> campaign = sdk->GetQuitSelfAdCampaign();
    // The promotion dialog needs both a campaign and the core's permission to show it; otherwise,
    // or when it cannot be created, control falls through to the plain quit window.
    if (campaign && sdk->IsShowSelfAd()) {
        // Created on first use and reused after that. The raw `uiQuitDialog` pointer is used only
        // behind a test of this reference, so both must be set together.
        if (!quitDialogNode_) {
            uiQuitDialog =
                SelfAdQuitDialog::Create<SelfAdQuitDialog>(canvasGo.get(), SelfAdQuitDialog::kTemplate);
            quitDialogNode_ = uiQuitDialog ? uiQuitDialog->node()->GetRef() : engine::Node::Ref();
        }
        if (quitDialogNode_) {
            // Orientation and campaign are handed over on each call before Show, since a reused
            // dialog would otherwise keep those of its last appearance.
            uiQuitDialog->isPortrait = IsScreenPortrait();
            uiQuitDialog->SetCampaign(std::move(campaign));
            uiQuitDialog->Show(true);
            return;
        }
    }
    if (!quitNode_) {
        uiQuit = VexaQuitWindow::Create<VexaQuitWindow>(canvasGo.get(), VexaQuitWindow::kTemplate);
        quitNode_ = uiQuit ? uiQuit->node()->GetRef() : engine::Node::Ref();
    }
    if (quitNode_) {
        uiQuit->Show(true);
    }
}

}  // namespace ads
