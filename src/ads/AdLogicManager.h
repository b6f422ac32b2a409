#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdBase.h"
#include "data/Singleton.h"
#include "engine/Node.h"
#include "engine/Task.h"
#include "notify/VexaNotificationSetting.h"

namespace ads {

class SelfAdQuitDialog;
class VexaQuitWindow;

// Brings up everything outside the game proper, once, in order: settings and log switches, the
// app-services check, analytics, remote configuration, then (when the configuration is ready)
// consent, the ad layer and reminders. Also owns the quit dialogs of the back key, the upgrade
// prompt, the ad-break screen and the factory of ad items.
class AdLogicManager : public data::Singleton<AdLogicManager> {
public:
    using NotificationSettingCallback = std::function<notify::VexaNotificationSetting()>;

    // The path of this game: consent first, when the remote configuration asks for it.
    void InitWithCmpCheck(engine::Node* canvas, NotificationSettingCallback ntfSettingCallback, bool skipNtf,
                          bool autoBanner, bool checkRemoteConfig);
    void InitWithCmpCheck(engine::Node* canvas, bool autoBanner, bool checkRemoteConfig);
    // A start without any consent check; the ad layer starts `delayInitAds` seconds later, at
    // the earliest on the next frame.
    void Init(engine::Node* canvas, double delayInitAds, NotificationSettingCallback ntfSettingCallback,
              bool skipNtf, bool autoShowBanner);
    void Init(engine::Node* canvas) { Init(canvas, 0, nullptr, false, true); }

    std::shared_ptr<AdBase> OnCreateAdItem(const std::string& name);
    engine::Node* GetAdBreakItem();
    void ShowUpgradeDialog();
    void ShowUpgradeDialog(engine::Node* canvas);
    void ShowQuit();
    bool CanShowQuit() const;
    bool IsQuitDialogActive() const;
    const std::vector<std::string>& GetAdMobTestDevices() const { return testDevices; }
    // Replaces the hook when one is given, then starts reminders.
    void InitNotification(NotificationSettingCallback ntfSettingCallback);

    engine::Node::Ref canvasGo;
    bool inited = false;
    SelfAdQuitDialog* uiQuitDialog = nullptr;
    VexaQuitWindow* uiQuit = nullptr;
    NotificationSettingCallback notificationSettingCallback;
    bool FirebaseReady = false;
    bool initSkipNtf = false;
    bool showBannerAfterLoaded = true;
    bool checkCmpRemoteConfig = true;
    std::vector<std::string> testDevices;
    std::function<engine::Node*()> adBreakItemCallback;
    bool adsInited = false;

private:
    void InitSetting();
    void Store(engine::Node* canvas, NotificationSettingCallback hook, bool skipNtf, bool autoBanner);
    engine::Task InitExceptAd();
    void InitAnalytics();
    void InitRemoteConfig();
    void OnAdConfigReady();
    void InitAdsdk();
    void StartAdLayer(bool autoShowBanner);
    engine::Task DelayedAdStart(double delay, bool autoShowBanner);

    engine::Node::Ref quitDialogNode_;
    engine::Node::Ref quitNode_;
    bool readyListening_ = false;
};

}  // namespace ads
