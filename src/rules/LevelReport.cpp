#include "rules/LevelReport.h"

#include <utility>

namespace rules {
namespace {
LevelReporter& Reporter() {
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
    }
}

}  // namespace rules
