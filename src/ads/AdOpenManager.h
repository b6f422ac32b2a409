#pragma once

#include <functional>
#include <memory>
#include <string>

#include "adtypes/AdEvent.h"
#include "data/Singleton.h"
#include "engine/Task.h"
#include "platform/adnet/FullScreenAd.h"

namespace engine {
class Node;
}

namespace ads {

// Keeps one app-open advert of the primary network loaded and shows it, behind the ad-break
// screen, when the app returns after a long absence (the resume advert `resume_ad` 3). Active
// only in mediation mode: it starts when a mediation item reports `mediation_inited`.
class AdOpenManager : public data::Singleton<AdOpenManager> {
public:
    // The first call only: listens to the ad core's events. The start-up calls it just before
    // the core starts.
    void Init();
    void OnInitOpenAd();
    void LoadAd();
    // The core's resume hook.
    void AdOpenShowCallback();
    void ShowAdIfAvailable();
    void ReLoadAd();
    bool IsAdAvailable() const { return ad != nullptr; }

    std::function<bool()> checkShowCallback;  // absent: an app-open advert may show
    std::string adUnitId;
    std::shared_ptr<platform::adnet::FullScreenAd> ad;
    bool isShowingAd = false;
    engine::Node* adBreak = nullptr;
    bool initRemoteConfig = false;
    double showAdDelay = 0;
    bool ready = false;

private:
    void OnAdSdkEvent(AdEvent event);
    void ReadRemoteConfig();
    engine::Task ShowTask(double delay);
    void AttachListener(platform::adnet::FullScreenAd& shown);
    void OnClosed();
    static void Report(const std::string& action);
    static void Debug(const std::string& text);
};

}  // namespace ads
