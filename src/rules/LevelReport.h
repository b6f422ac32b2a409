#pragma once

#include <functional>

namespace rules {

// Where a new deal reports its level (the gameplay analytics' SetLevelInfo): the level code,
// whether the deal came from the first-games list, and the difficulty 1 or 3.
using LevelReporter = std::function<void(int levelCode, bool isEasy, int difficulty)>;

// Without a reporter of its own, a level goes to the gameplay analytics.
void SetLevelReporter(LevelReporter reporter);
void ReportLevel(int levelCode, bool isEasy, int difficulty);

}  // namespace rules
