/*
 * Decides whether a deal should be winnable, from remote options and the player's record. The
 * getters call InitGameOpts first, which copies the options once the ad configuration is ready and
 * then never again; until that point they retry on each call and answer with the defaults.
 */
#include "rules/DataGameOpts.h"

#include "adconfig/AdConfig.h"
#include "data/DataGameUser.h"
#include "data/DataStatistics.h"
#include "engine/Random.h"

namespace rules {
namespace {
// Zero stands for both not loaded and absent, so a remote 0 cannot switch an option off; negative
// values pass through.
int OrDefault(int value, int fallback) {
    return value == 0 ? fallback : value;
}
}  // namespace

void DataGameOpts::Awake() {
    // Seeded from the engine's source, so that a seeded run deals the same games.
    random.seed(static_cast<std::mt19937::result_type>(engine::GetRandom().generator()()));
}

void DataGameOpts::InitGameOpts() {
    if (ready) {
        return;
    }
    ads::AdConfig* config = ads::AdConfig::Instance();
    // Returns without setting ready, so the next getter tries again.
    if (!config->ready) {
        return;
    }
    const ads::AdConfig::Options opts = config->GetOpts("game_opts");
    winningDealRate = ads::AdConfig::GetOptAsInt(opts, "winning_deal", 0);
    randomAfterPlay = ads::AdConfig::GetOptAsInt(opts, "random_after_play", 0);
    randomDealMax = ads::AdConfig::GetOptAsInt(opts, "random_deal_max", 0);
    easyRoundCount = ads::AdConfig::GetOptAsInt(opts, "easy_times", 0);
    ready = true;
}

int DataGameOpts::GetWinningDeal() {
    InitGameOpts();
    return OrDefault(winningDealRate, kDefaultWinningDeal);
}

int DataGameOpts::GetRandomDealAfterPlayTime() {
    InitGameOpts();
    return OrDefault(randomAfterPlay, kDefaultRandomAfterPlay);
}

int DataGameOpts::GetRandomDealMax() {
    InitGameOpts();
    return OrDefault(randomDealMax, kDefaultRandomDealMax);
}

int DataGameOpts::GetEasyRoundTimes() {
    InitGameOpts();
    return OrDefault(easyRoundCount, kDefaultEasyTimes);
}

bool DataGameOpts::IsWinningDeal() {
    InitGameOpts();
    const int playtimes = data::DataStatistics::Instance()->PlayTimes();
    const int continuous = data::DataGameUser::Instance()->GetDataGamePlayingSave().continuousRandomDeal;
    // Decided before the draw, so early games do not advance the generator.
    if (playtimes < GetRandomDealAfterPlayTime()) {
        return true;
    }
    const int r = std::uniform_int_distribution<int>(0, 99)(random);
    return IsWinningDealFor(r, playtimes, continuous);
}

bool DataGameOpts::IsWinningDealFor(int r, int playtimes, int continuousRandomDeal) {
    if (playtimes < GetRandomDealAfterPlayTime()) {
        return true;
    }
    // With the defaults, after 5 plays a draw of 90 gives a random deal while 2 random deals have
    // run in a row, but a winnable one once 3 have.
    return r <= GetWinningDeal() || continuousRandomDeal >= GetRandomDealMax();
}

}  // namespace rules
