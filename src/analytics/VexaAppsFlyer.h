#pragma once

#include <map>
#include <memory>
#include <string>

#include "adtypes/AdEvent.h"
#include "engine/Component.h"

namespace analytics {

// Starts the attribution client and reports an ad view for every impression of the primary
// network, plus the first-game milestones. A scene object; `Instance` is the live one.
class VexaAppsFlyer : public engine::Component {
public:
    static constexpr const char* AD_ADMOB_VIEW = "af_admob_ad_view";
    static constexpr const char* AF_AD_VIEW = "af_ad_view";
    static constexpr const char* First_Game_Start = "first_game_start";
    static constexpr const char* First_Game_Complete = "first_game_complete";

    static VexaAppsFlyer* Instance() { return instance_; }

    ~VexaAppsFlyer() override;
    void Awake() override { instance_ = this; }
    void Start() override { Init(); }
    void OnDestroy() override;
    void Load(const nlohmann::json& fields) override;

    void Init();
    void SetEvent(const std::string& eventName);
    void SetEvent(const std::string& eventName, const std::map<std::string, std::string>& atts);
    void OnAdEvent(const std::string& itemName, ads::AdEvent event);

    std::string AppsFlyerKey;
    std::string iOS_AppId;
    // The app's package identifier, set with the scene.
    std::string packageId;
    bool isDebug = false;

private:
    static inline VexaAppsFlyer* instance_ = nullptr;
    bool inited_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace analytics
