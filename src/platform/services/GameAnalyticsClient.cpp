/*
 * Writes game-analytics calls as JSON lines, each marked with a "type" that tells which other
 * fields to expect. Optional fields are left out rather than written as null. Nothing is
 * remembered between calls, so a progression's start and its end are separate lines that a reader
 * must pair up.
 */
#include "platform/services/GameAnalyticsClient.h"

#include "platform/services/AnalyticsLines.h"

namespace platform::GameAnalyticsClient {
namespace {

const char* StatusName(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start:
            return "start";
        case ProgressionStatus::Fail:
            return "fail";
        case ProgressionStatus::Complete:
            return "complete";
    }
    // Reached only if the status holds none of the enum's values, since every case above returns.
    return "start";
}

}  // namespace

void Initialize() {
    AppendAnalyticsLine(kClient, {{"type", "init"}});
}

void AddDesignEvent(const std::string& id) {
    AppendAnalyticsLine(kClient, {{"type", "design"}, {"id", id}});
}

// The value is stored as a double, so passing 3 writes 3.0.
void AddDesignEvent(const std::string& id, double value) {
    AppendAnalyticsLine(kClient, {{"type", "design"}, {"id", id}, {"value", value}});
}

void AddProgressionEvent(ProgressionStatus status, const std::string& progression01,
                         const std::string& progression02, std::optional<int> score) {
    nlohmann::ordered_json line = {{"type", "progression"},
                                   {"status", StatusName(status)},
                                   {"progression01", progression01},
                                   {"progression02", progression02}};
    // Tests whether a score was given, not its value: a score of 0 is still written.
    if (score) {
        line["score"] = *score;
    }
    AppendAnalyticsLine(kClient, std::move(line));
}

void SetCustomDimension(int slot, const std::string& value) {
    AppendAnalyticsLine(kClient, {{"type", "dimension"}, {"slot", slot}, {"value", value}});
}

}  // namespace platform::GameAnalyticsClient
