#pragma once

#include "analytics/AnalyticsAbstract.h"

namespace analytics {

// The app-services analytics back end. Silent unless the app services are usable; names holding
// ":" are left to the game-analytics back end.
class FirebaseAnalytics : public AnalyticsAbstract {
public:
    void Init() override;
    void OnEvent(const std::string& eventName) override;
    void OnEvent(const std::string& eventName, float value) override;
    void OnEvent(const std::string& eventName, const std::map<std::string, std::string>& values) override;
    void OnAdEvent(const std::string& adForm, const std::string& adAction,
                   const std::string& adType) override;
    void OnRecommendEvent(const std::string& eventName, const std::string& value) override;
    Mode GetMode() const override { return Mode::Firebase; }

private:
    bool Accepts(const std::string& eventName) const;
};

}  // namespace analytics
