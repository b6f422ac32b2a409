#pragma once

#include <string>
#include <utility>
#include <vector>

#include "data/DataStatisticsSave.h"

namespace dialogs {

// The 24 texts of the statistics dialog by element name, column by column (All, Mode1, Mode2)
// and in each the eight rows: GamePlayed, GameWon, WinStreak, WinRatio, BestMoves, BestTime,
// BestScore, CumulativeScore ("AllGamePlayed" ... "Mode2CumulativeScore").
std::vector<std::pair<std::string, std::string>> StatisticsTexts(const data::DataStatisticsSave& save);

}  // namespace dialogs
