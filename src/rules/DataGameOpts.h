#pragma once

#include <random>

#include "data/Singleton.h"

namespace rules {

// The deal options from the remote group "game_opts", read once the ad configuration is ready;
// until then, and for a remote value of 0, the defaults hold.
class DataGameOpts : public data::Singleton<DataGameOpts> {
public:
    static constexpr int kDefaultWinningDeal = 70;
    static constexpr int kDefaultRandomAfterPlay = 5;
    static constexpr int kDefaultRandomDealMax = 3;
    static constexpr int kDefaultEasyTimes = 3;

    void Awake() override;

    void InitGameOpts();
    int GetWinningDeal();
    int GetRandomDealAfterPlayTime();
    int GetRandomDealMax();
    int GetEasyRoundTimes();

    // Whether the next normal deal is a winnable one (draws from the options' own generator).
    bool IsWinningDeal();
    // The same decision for a given draw r in [0, 100).
    bool IsWinningDealFor(int r, int playtimes, int continuousRandomDeal);

    int winningDealRate = 0;
    int randomAfterPlay = 0;
    int randomDealMax = 0;
    int easyRoundCount = 0;
    bool ready = false;
    std::mt19937 random;
};

}  // namespace rules
