#pragma once

#include <cstdint>
#include <string>

#include "engine/WallClock.h"

namespace analytics {

// The first-game and return-day milestones, each reported once per installation (a stored
// boolean named like its event).
class VexaGameAnalytics {
public:
    // Reads the stored first-game state.
    VexaGameAnalytics();

    // Reports the first game start once; true when it was reported now.
    bool FirstGameStart();
    // Counts a completed game (only after the first start) and reports its milestone.
    void GameComplete();
    // Reports the milestone of the calendar days since the first game.
    void ReturnDay();

    engine::WallTime firstGameLogin;
    int32_t lastGameComplete = 0;
    bool firstGameStart = false;

private:
    // Sends `eventName` unless its key is already set, then sets the key; true when sent.
    static bool SendOnce(const std::string& eventName);
};

}  // namespace analytics
