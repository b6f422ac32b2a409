#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analytics/AnalyticsAbstract.h"
#include "data/Singleton.h"

namespace analytics {

// The one entry point for analytics reports: fans every report out to its back ends in order.
class AnalyticsManager : public data::Singleton<AnalyticsManager> {
public:
    using Mode = AnalyticsAbstract::Mode;
    using Values = std::map<std::string, std::string>;

    static inline const std::string MESSAGE_ANALYTICS_INIT = "MESSAGE_ANALYTICS_INIT";
    static inline const std::string Tag = "[Vexa.ANALYTICS]";

    // Takes the back ends (when given), starts them and begins listening to the ad core.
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

    void OnEvent(const std::string& eventName, Mode mode = Mode::Undefine);
    void OnEvent(const std::string& eventName, float value, Mode mode = Mode::Undefine);
    void OnEvent(const std::string& eventName, const std::string& value, Mode mode = Mode::Undefine);
    void OnEvent(const std::string& eventName, const Values& values, Mode mode = Mode::Undefine);

    void OnAdRecommendEvent(const std::string& eventName, const std::string& packageName);

    void SetCustomDimension01(const std::string& tag, bool save = true);
    void SetCustomDimension02(const std::string& tag, bool save = true);
    void SetCustomDimension03(const std::string& tag, bool save = true);

    // Called every frame by the gameplay analytics: sends each play-time milestone once a run.
    void LogGameTimeSpan();

    void OnApplicationPause(bool paused) override;

private:
    std::vector<AnalyticsAbstract*> BackEnds(Mode mode) const;

    std::vector<std::unique_ptr<AnalyticsAbstract>> analyticsList;
    bool isReady = false;
};

}  // namespace analytics
