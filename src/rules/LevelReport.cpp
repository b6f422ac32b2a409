/*
 * Sends a level either to the installed reporter or to the analytics singleton, not to both;
 * installing an empty function brings the analytics back.
 */
#include "rules/LevelReport.h"

#include <utility>

#include "analytics/SolitaireAnalyics.h"

namespace rules {
namespace {
LevelReporter& Reporter() {
    // Built on first use, so a reporter can be installed during static initialisation.
    static LevelReporter reporter;
    return reporter;
}
}  // namespace

void SetLevelReporter(LevelReporter reporter) {
    Reporter() = std::move(reporter);
}

void ReportLevel(int levelCode, bool isEasy, int difficulty) {
    if (Reporter()) {
        Reporter()(levelCode, isEasy, difficulty);
        return;
    }
    analytics::SolitaireAnalyics::Instance()->SetLevelInfo(levelCode, isEasy, difficulty);
}

}  // namespace rules
