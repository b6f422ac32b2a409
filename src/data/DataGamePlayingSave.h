#pragma once

#include <cstdint>
#include <vector>

#include "data/JsonRecord.h"

namespace data {

// The game in progress and the deal history, stored under "DataGamePlayingSave".
struct DataGamePlayingSave {
    // One list of card codes per pile, bottom card first: stock, waste, the seven columns, the
    // four foundations. Empty when no game is in progress.
    std::vector<std::vector<int32_t>> savedCardListUC;
    // For each column, the face-up flag of each of its cards, bottom card first.
    std::vector<std::vector<bool>> savedCardFlip;
    // Moves, seconds played and score of the game screen.
    std::vector<int32_t> otherStatus;
    bool isDrawOneCard = true;
    // The game mode of the saved game: 0 classic, 1 daily.
    int32_t gameMode = 0;
    // The last deal came from the solvable deals.
    bool isWinningDeal = true;
    // Random deals in a row.
    int32_t continuousRandomDeal = 0;
    // The card order of the last deal, kept for a replay.
    std::vector<int32_t> lastGameCardList;

    DATA_RECORD(DataGamePlayingSave, savedCardListUC, savedCardFlip, otherStatus, isDrawOneCard, gameMode,
                isWinningDeal, continuousRandomDeal, lastGameCardList)
};

}  // namespace data
