/*
 * Starts a game by choosing a card order and laying it out. Deal takes a given order or asks
 * Suffle for one, which uses a daily round, a solvable round or a random order and reports the
 * level. DealOrder then stores the order for a replay, fills the columns and the stock, and starts
 * the flights. DealWithoutShuffle feeds the stored order back through Deal, so a replay skips
 * Suffle and reports no level.
 */
#include "daily/DataGameDaily.h"
#include "data/DataGameUser.h"
#include "data/DataStatistics.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "rules/DataGameOpts.h"
#include "rules/DataSolitaireRule.h"
#include "rules/LevelReport.h"
#include "rules/SolvableData.h"
#include "settings/DataSetting.h"
#include "table/Durations.h"

namespace rules {
namespace {
constexpr int kRandomLevelCode = 99999;
// Has to cover the longest column, which holds playNum cards; cards in later rows would get no
// flight.
constexpr int kRows = 7;
}  // namespace

void DataSolitaireRule::Deal(std::optional<std::vector<int>> lastcarduclist) {
    host_->PlayAudio("se_newdeal");
    // A short or damaged order must not reach DealOrder, which replaces allCards with it: a card
    // left out could no longer be found by its code.
    if (lastcarduclist && !IsFullOrder(*lastcarduclist)) {
        engine::LogWarning("stored deal is not a full deal; dealing a new game");
        lastcarduclist.reset();
    }
    std::vector<UICard*> order;
    if (lastcarduclist) {
        order = GetCardFromUC(*lastcarduclist);
    } else {
        // Stays true outside normal mode, where the player's winning-deal option is neither read
        // nor stored.
        bool isWinningDeal = true;
        if (host_->GetGameMode() == GameMode::normal) {
            isWinningDeal = DataGameOpts::Instance()->IsWinningDeal();
            data::DataGameUser::Instance()->SetWinningDeal(isWinningDeal);
        }
        order = Suffle(isWinningDeal);
    }
    DealOrder(order);
}

void DataSolitaireRule::DealOrder(const std::vector<UICard*>& order) {
    allCards = order;
    const engine::Vec2 stock = deckSlot->GetPosition();
    std::vector<int32_t> codes;
    for (UICard* card : allCards) {
        card->SetPosition(stock);
        card->SetCardActive(true);
        card->Flip(false, false);
        card->SetBeginCardScale();
        codes.push_back(card->uc);
    }
    // The order is saved as dealt, before any card is played, so that DealWithoutShuffle can
    // repeat the same game.
    data::DataGameUser* user = data::DataGameUser::Instance();
    user->GetDataGamePlayingSave().lastGameCardList = codes;
    user->SaveGamePlaying();

    // Cards are assigned column by column: the first column takes order[0], the second order[1]
    // and order[2], the third order[3] to order[5]. Seven columns use 1 + 2 + ... + 7 = 28 cards,
    // and the other 24 go to the stock below.
    size_t next = 0;
    for (int column = 0; column < playNum; ++column) {
        for (int i = 0; i <= column; ++i) {
            playSlot[column]->AddCard(allCards[next++]);
        }
    }
    int sent = 0;
    for (int row = 0; row < kRows; ++row) {
        for (UIPlaySlot* play : playSlot) {
            if (play->Count() <= row) {
                continue;
            }
            UICard* card = play->cardList[row];
            const engine::Vec2 base = play->GetPosition();
            // Flights start row by row although the cards were assigned by column. Subtracting the
            // row lets each row begin together with the last card of the row before: the first row
            // has delays of 0 to 6 steps, the second (7 - 1) to (12 - 1), that is 6 to 11.
            const double delay = (sent - row) * table::Durations::kDealDelayStep;
            card->Move({base.x, base.y - play->unflipCardSpace * static_cast<float>(row)},
                       table::Durations::kDealFlight, delay, {}, [card] { card->SetToLast(); });
            ++sent;
        }
    }
    for (UIPlaySlot* play : playSlot) {
        // Peek cannot be null here, because each column received at least one card above.
        play->Peek()->Flip(true, true, table::Durations::kTurnHalf, table::Durations::kDealTurnDelay);
        play->RecordOpenCard();
    }
    for (; next < allCards.size(); ++next) {
        deckSlot->AddCard(allCards[next]);
    }
    deckSlot->SetRefresh();
}

void DataSolitaireRule::DealWithoutShuffle() {
    const std::vector<int32_t>& last =
        data::DataGameUser::Instance()->GetDataGamePlayingSave().lastGameCardList;
    if (last.empty()) {
        engine::Log("lastcarduclist == null");
        Deal();
        return;
    }
    // The copy keeps the order apart from the saved list, which DealOrder overwrites.
    Deal(std::vector<int>(last.begin(), last.end()));
}

std::vector<UICard*> DataSolitaireRule::Suffle(bool isWinningDeal) {
    std::optional<CardSolvableRound> round;
    if (host_->GetGameMode() == GameMode::daily) {
        round =
            SolvableData::Instance()->GetDailyRound(daily::DataGameDaily::Instance()->SelectedDealIndex());
        if (round) {
            round->isEasy = false;
        }
    } else if (isWinningDeal) {
        round = RandomSolvableRound();
    }
    std::vector<int> codes;
    int levelCode = kRandomLevelCode;
    bool easy = false;
    if (round) {
        codes = TranslateLevel(*round, engine::GetRandom());
        levelCode = round->index;
        easy = round->isEasy;
    } else {
        // A random order is normal when no winning deal was asked for. The warning is only for a
        // daily or winning deal that found no round.
        if (isWinningDeal || host_->GetGameMode() == GameMode::daily) {
            engine::LogWarning("no round to deal from; dealing at random");
        }
        codes = RandomLevel(engine::GetRandom());
    }
    ReportLevel(levelCode, easy, Difficult());
    return GetCardFromUC(codes);
}

std::optional<CardSolvableRound> DataSolitaireRule::RandomSolvableRound() {
    SolvableData* lists = SolvableData::Instance();
    // With a limit of 5, a play count of 4 still draws from the first-games list, and 5 draws from
    // the general one.
    if (data::DataStatistics::Instance()->PlayTimes() < DataGameOpts::Instance()->GetEasyRoundTimes()) {
        return lists->GetFirstRandomRound();
    }
    return lists->GetRandomtRound();
}

int DataSolitaireRule::Difficult() const {
    return settings::DataSetting::Instance()->GetGameCardNum() ? 1 : 3;
}

}  // namespace rules
