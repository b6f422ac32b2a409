#pragma once

#include <optional>
#include <string>

// The game-analytics client. Each call is a line of analytics/gameanalytics.jsonl:
// {"type": "init"}, {"type": "design", "id", "value"?}, {"type": "progression", "status",
// "progression01", "progression02", "score"?} or {"type": "dimension", "slot", "value"}.
namespace platform::GameAnalyticsClient {

inline constexpr const char* kClient = "gameanalytics";

enum class ProgressionStatus { Start, Fail, Complete };

void Initialize();
void AddDesignEvent(const std::string& id);
void AddDesignEvent(const std::string& id, double value);
void AddProgressionEvent(ProgressionStatus status, const std::string& progression01,
                         const std::string& progression02, std::optional<int> score = std::nullopt);
// `slot` is 1, 2 or 3.
void SetCustomDimension(int slot, const std::string& value);

}  // namespace platform::GameAnalyticsClient
