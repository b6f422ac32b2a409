/*
 * Declares the back end that AnalyticsManager reaches with Mode::GA or, along with the others,
 * with Mode::Undefine. Pause and resume keep the empty base versions.
 */
#pragma once

#include "analytics/AnalyticsAbstract.h"

namespace analytics {

// The game-analytics back end: design events, progression events and custom dimensions.
class GaAnalytics : public AnalyticsAbstract {
public:
    void Init() override;
    void StartLevel(const std::string& level01, const std::string& level02) override;
    void FinishLevel(const std::string& level01, const std::string& level02, int score) override;
    void FinishLevel(const std::string& level01, const std::string& level02) override;
    void FailLevel(const std::string& level01, const std::string& level02) override;
    // The three forms are overridden together, because declaring only some would hide the base's
    // others from calls made through this type.
    void OnEvent(const std::string& eventName) override;
    void OnEvent(const std::string& eventName, float value) override;
    void OnEvent(const std::string& eventName, const std::map<std::string, std::string>& values) override;
    void OnAdEvent(const std::string& adForm, const std::string& adAction,
                   const std::string& adType) override;
    void OnRecommendEvent(const std::string& eventName, const std::string& value) override;
    void SetCustomDimension01(const std::string& s) override;
    void SetCustomDimension02(const std::string& s) override;
    void SetCustomDimension03(const std::string& s) override;
    Mode GetMode() const override { return Mode::GA; }

    // Upper limit on the values joined to an event name; when neither name nor values hold a
    // colon, the id has at most 1 + 4 = 5 parts.
    static constexpr int kMaxIdValues = 4;
};

}  // namespace analytics
