#include "analytics/AnalyticsManager.h"

#include "util/VexaLog.h"

namespace analytics {

void AnalyticsManager::Init(std::vector<std::unique_ptr<AnalyticsAbstract>> items) {
    if (isReady) {
        return;
    }
    analyticsList = std::move(items);
    Init();
}

void AnalyticsManager::Init() {
    if (isReady) {
        return;
    }
    for (auto& item : analyticsList) {
        item->Init();
    }
    isReady = true;
}

void AnalyticsManager::StartLevel(const std::string& level01) {
    StartLevel(level01, "");
}

void AnalyticsManager::StartLevel(const std::string& level01, const std::string& level02) {
    for (auto* item : BackEnds(Mode::Undefine)) {
        item->StartLevel(level01, level02);
    }
}

void AnalyticsManager::FailLevel(const std::string& level01) {
    FailLevel(level01, "");
}

void AnalyticsManager::FailLevel(const std::string& level01, const std::string& level02) {
    for (auto* item : BackEnds(Mode::Undefine)) {
        item->FailLevel(level01, level02);
    }
}

void AnalyticsManager::FinishLevel(const std::string& level01) {
    FinishLevel(level01, "", 0);
}

void AnalyticsManager::FinishLevel(const std::string& level01, const std::string& level02) {
    FinishLevel(level01, level02, 0);
}

void AnalyticsManager::FinishLevel(const std::string& level01, int score) {
    FinishLevel(level01, "", score);
}

void AnalyticsManager::FinishLevel(const std::string& level01, const std::string& level02, int score) {
    for (auto* item : BackEnds(Mode::Undefine)) {
        item->FinishLevel(level01, level02, score);
    }
}

void AnalyticsManager::OnEvent(const std::string& eventName, Mode mode) {
    for (auto* item : BackEnds(mode)) {
        item->OnEvent(eventName);
    }
}

void AnalyticsManager::OnEvent(const std::string& eventName, float value, Mode mode) {
    for (auto* item : BackEnds(mode)) {
        item->OnEvent(eventName, value);
    }
}

void AnalyticsManager::OnEvent(const std::string& eventName, const std::string& value, Mode mode) {
    OnEvent(eventName, Values{{eventName, value}}, mode);
}

void AnalyticsManager::OnEvent(const std::string& eventName, const Values& values, Mode mode) {
    for (auto* item : BackEnds(mode)) {
        item->OnEvent(eventName, values);
    }
}

void AnalyticsManager::OnAdRecommendEvent(const std::string& eventName, const std::string& packageName) {
    for (auto* item : BackEnds(Mode::Undefine)) {
        item->OnRecommendEvent(eventName, packageName);
    }
}

void AnalyticsManager::SetCustomDimension01(const std::string& tag, bool /*save*/) {
    for (auto* item : BackEnds(Mode::Undefine)) {
        item->SetCustomDimension01(tag);
    }
}

void AnalyticsManager::SetCustomDimension02(const std::string& tag, bool /*save*/) {
    for (auto* item : BackEnds(Mode::Undefine)) {
        item->SetCustomDimension02(tag);
    }
}

void AnalyticsManager::SetCustomDimension03(const std::string& tag, bool /*save*/) {
    for (auto* item : BackEnds(Mode::Undefine)) {
        item->SetCustomDimension03(tag);
    }
}

void AnalyticsManager::LogGameTimeSpan() {}

void AnalyticsManager::OnApplicationPause(bool paused) {
    for (auto& item : analyticsList) {
        if (paused) {
            item->OnPause();
        } else {
            item->OnResume();
        }
    }
}

std::vector<AnalyticsAbstract*> AnalyticsManager::BackEnds(Mode mode) const {
    std::vector<AnalyticsAbstract*> chosen;
    for (const auto& item : analyticsList) {
        if (mode == Mode::Undefine) {
            chosen.push_back(item.get());
        } else if (item->GetMode() == mode) {
            chosen.push_back(item.get());
            break;
        }
    }
    return chosen;
}

}  // namespace analytics
