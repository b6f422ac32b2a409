#pragma once

#include <map>
#include <string>

namespace analytics {

// One analytics back end. Every operation does nothing here; a back end overrides what its
// service can report.
class AnalyticsAbstract {
public:
    enum class Mode { Undefine = 0, Facebook = 1, GA = 2, Firebase = 3, Umeng = 4, Huawei = 5 };

    virtual ~AnalyticsAbstract() = default;

    bool isReady = false;

    virtual void Init() {}
    virtual void StartLevel(const std::string& /*level01*/, const std::string& /*level02*/) {}
    virtual void FinishLevel(const std::string& /*level01*/, const std::string& /*level02*/, int /*score*/) {}
    virtual void FinishLevel(const std::string& /*level01*/, const std::string& /*level02*/) {}
    virtual void FailLevel(const std::string& /*level01*/, const std::string& /*level02*/) {}
    virtual void OnEvent(const std::string& /*eventName*/) {}
    virtual void OnEvent(const std::string& /*eventName*/, float /*value*/) {}
    virtual void OnEvent(const std::string& /*eventName*/,
                         const std::map<std::string, std::string>& /*values*/) {}
    virtual void OnResume() {}
    virtual void OnPause() {}
    virtual void OnAdEvent(const std::string& /*adForm*/, const std::string& /*adAction*/,
                           const std::string& /*adType*/) {}
    virtual void OnRecommendEvent(const std::string& /*eventName*/, const std::string& /*value*/) {}
    virtual void SetCustomDimension01(const std::string& /*s*/) {}
    virtual void SetCustomDimension02(const std::string& /*s*/) {}
    virtual void SetCustomDimension03(const std::string& /*s*/) {}
    virtual Mode GetMode() const { return Mode::Undefine; }
};

}  // namespace analytics
