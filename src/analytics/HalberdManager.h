#pragma once

#include <memory>
#include <string>

#include "analytics/HalberdMsg.h"
#include "data/Singleton.h"

namespace analytics {

// Receives the ad-funnel events and logs them to the app-services analytics client; the game
// screens call the screen steps directly.
class HalberdManager : public data::Singleton<HalberdManager> {
public:
    ~HalberdManager() override;

    // The first call only: listens to "Msg_Halberd_AdEvent".
    void Init();
    // Dropped unless the app services are usable.
    void LogEvent(const std::string& name, const HalberdMsg::Parameters& parameters);

    void AdEnterScreen(const std::string& adPage, const std::string& adFormat);
    void AdRewardedEnterScreen();
    void AdRewardedProceedToWatch();
    void AdRewardedCancelWatch();

private:
    bool inited_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace analytics
