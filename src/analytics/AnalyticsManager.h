#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "adtypes/AdEvent.h"
#include "adtypes/AdSdkError.h"
#include "analytics/AnalyticsAbstract.h"
#include "analytics/GaCustomDimension.h"
#include "data/Singleton.h"

namespace analytics {

// The one entry point for analytics reports: fans every report out to its back ends in list
// order. Reports made before Init reach no back end.
class AnalyticsManager : public data::Singleton<AnalyticsManager> {
public:
    using Mode = AnalyticsAbstract::Mode;
    using Values = std::map<std::string, std::string>;

    static inline const std::string MESSAGE_ANALYTICS_INIT = "MESSAGE_ANALYTICS_INIT";
    static inline const std::string Tag = "[Vexa.ANALYTICS]";

    static constexpr int GameTimeMore20m = 1200;
    static constexpr int GameTimeMore30m = 1800;
    static constexpr int GameTimeMore40m = 2400;

    ~AnalyticsManager() override;

    // The first call only: takes the back ends, starts them, restores the custom dimensions,
    // listens to the ad core and broadcasts MESSAGE_ANALYTICS_INIT.
    void Init(std::vector<std::unique_ptr<AnalyticsAbstract>> items);
    void Init();
    bool IsReady() const { return isReady; }

    void StartLevel(const std::string& level01);
    void StartLevel(const std::string& level01, const std::string& level02);
    void FailLevel(const std::string& level01);
    void FailLevel(const std::string& level01, const std::string& level02);
    void FinishLevel(const std::string& level01);
    void FinishLevel(const std::string& level01, const std::string& level02);
    void FinishLevel(const std::string& level01, int score);
    void FinishLevel(const std::string& level01, const std::string& level02, int score);

    // For a mode other than Undefine only the first back end of that mode is told.
    void OnEvent(const std::string& eventName, Mode mode = Mode::Undefine);
    void OnEvent(const std::string& eventName, float value, Mode mode = Mode::Undefine);
    // The same as the map form with the single entry eventName -> value.
    void OnEvent(const std::string& eventName, const std::string& value, Mode mode = Mode::Undefine);
    void OnEvent(const std::string& eventName, const Values& values, Mode mode = Mode::Undefine);

    void OnAdRecommendEvent(const std::string& eventName, const std::string& packageName);

    void SetCustomDimension01(const std::string& tag, bool save);
    void SetCustomDimension02(const std::string& tag, bool save);
    void SetCustomDimension03(const std::string& tag, bool save);

    // Called every frame by the gameplay analytics: sends each play-time milestone once a run.
    void LogGameTimeSpan();

    // Listeners of the ad core's messages.
    void OnAdEvent(const std::string& itemName, ads::AdEvent event);
    void OnAdSdkErrorEvent(ads::AdSdkError error);

    void OnApplicationPause(bool paused) override;

private:
    std::vector<AnalyticsAbstract*> BackEnds(Mode mode) const;
    void RestoreCustomDimensions();
    void Remember(std::vector<std::string>& tags, const std::string& tag);
    void SaveCustomDimensions();
    void ListenToAdCore();

    std::vector<std::unique_ptr<AnalyticsAbstract>> analyticsList;
    GaCustomDimension customDimension;
    bool saveCustomDimension = false;
    bool isReady = false;
    bool logGameTimeMore20m = true;
    bool logGameTimeMore30m = true;
    bool logGameTimeMore40m = true;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace analytics
