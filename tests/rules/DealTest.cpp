/*
 * Checks how a solitaire deal is chosen, laid out, reported and replayed. SolvableData loads lists
 * of round lines from the data folder; a deal picks a list by the number of games played, takes a
 * winnable round or a random order, turns it into 52 card codes and places them in seven columns
 * and the stock. The order is stored for a replay, and the level goes to a reporter that the
 * fixture points at its own vector. Tests write deal files before the first use of the lists, or
 * call Lists() and then replace the loaded lists in memory.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <set>
#include <thread>

#include "analytics/SolitaireAnalyics.h"
#include "data/DataGameUser.h"
#include "data/DataStatistics.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "rules/DataGameOpts.h"
#include "rules/LevelReport.h"
#include "rules/SolvableData.h"
#include "rules/TableFixture.h"

namespace {

using rules::DataGameOpts;
using rules::SolvableData;

// A full deal: the columns as the line names them, then the stock with its top card last.
const char* const kFullLine =
    "2-11|0-13 3-4|0-12 0-1 3-1|2-9 3-10 2-8 1-4|0-3 0-6 0-5 3-3 0-10|3-8 2-13 1-2 2-12 3-13 3-2|3-11 0-8 "
    "2-6 "
    "2-2 1-8 0-9 2-3|1-9 1-6 2-1 1-3 0-4 0-11 1-7 2-5 3-12 1-11 0-7 3-6 2-4 3-5 1-5 2-7 1-12 1-13 1-10 3-7 "
    "2-10 "
    "0-2 3-9 1-1";

// One call of the level reporter. The code is 0 in the test that deals the first round of its
// list, and 99999 for a random deal.
struct Level {
    int code;
    bool easy;
    int difficulty;
};

class DealTest : public TableFixture {
protected:
    DealTest() : previous_(engine::GetResources()) {
        std::filesystem::create_directories(File("data"));
        // The data folder starts empty, so the lists stay empty unless a test writes files or
        // fills them itself. previous_ has already copied the old resources in the initialiser
        // list.
        engine::SetResources(engine::Resources(previous_.assetsDir(), File("data"), File("persistent")));
        rules::SetLevelReporter([this](int code, bool easy, int difficulty) {
            levels.push_back({code, easy, difficulty});
        });
    }
    ~DealTest() override {
        // The reporter captures this fixture, so it must not outlive it.
        rules::SetLevelReporter({});
        engine::SetResources(previous_);
    }

    // The deal lists, once their files have loaded (asserted within ten seconds of real time).
    SolvableData& Lists() {
        SolvableData* lists = SolvableData::Instance();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!lists->loaded && std::chrono::steady_clock::now() < deadline) {
            app.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // A gtest ASSERT can only be used in a function returning void, so a failed load is
        // recorded here and the test goes on.
        EXPECT_TRUE(lists->loaded) << "the deal files did not load";
        return *lists;
    }
    void PlayedGames(int count) {
        // Writes the counter straight into the save, because the tests need a given number of
        // games without playing them.
        auto& save = const_cast<data::DataStatisticsSave&>(data::DataStatistics::Instance()->GetData());
        save.playtimes = count;
    }
    // The codes of every column and of the stock, bottom first.
    std::vector<std::vector<int>> Layout() const {
        std::vector<std::vector<int>> piles;
        for (const rules::UIPlaySlot* play : rule.playSlot) {
            piles.push_back(rules::DataSolitaireRule::GetUCInCard(play->cardList));
        }
        piles.push_back(rules::DataSolitaireRule::GetUCInCard(rule.deckSlot->cardList));
        return piles;
    }
    void NewGame(std::optional<std::vector<int>> order = std::nullopt) {
        // The table is emptied first so that several deals can follow each other in one test.
        rule.Clear();
        rule.Deal(order);
        Settle();
    }

    std::vector<Level> levels;

private:
    engine::Resources previous_;
};

TEST_F(DealTest, TheDealFilesLoadAndBadLinesAreLeftOut) {
    std::ofstream(File("data/sd")) << kFullLine << "\n\n3-1 3-1\n";
    // Suits run from 0 to 3 and numbers from 1 to 13, so 4-1 and 0-14 are out of range, while 3-x
    // is no pair of numbers.
    std::ofstream(File("data/ey")) << kFullLine << "\n4-1\n3-x 2-2\n0-14\n";
    // A CRLF file, with lines that look blank and a line of two cards.
    std::ofstream(File("data/first")) << kFullLine << "\r\n\r\n   \r\n\t\n|||\n\v\n3-1 | 2-1\r\n"
                                      << kFullLine;
    SolvableData& lists = Lists();
    EXPECT_EQ(lists.dailyRoundList.size(), 1u);
    EXPECT_EQ(lists.roundList.size(), 1u);
    // Equality with kFullLine shows that the carriage return is cut off and that a last line
    // without a line end is still read.
    EXPECT_EQ(lists.firstRoundList, (std::vector<std::string>{kFullLine, kFullLine}));
    EXPECT_TRUE(log.Contains("deal file sd line 3 skipped: card named twice"));
    EXPECT_TRUE(log.Contains("deal file ey line 2 skipped: card out of range"));
    EXPECT_TRUE(log.Contains("deal file ey line 3 skipped: malformed token"));
    for (int line = 3; line <= 6; ++line) {
        EXPECT_TRUE(log.Contains("deal file first line " + std::to_string(line) +
                                 " skipped: names 0 of the 52 cards"))
            << line;
    }
    EXPECT_TRUE(log.Contains("deal file first line 7 skipped: names 2 of the 52 cards"));
    EXPECT_FALSE(log.Contains("deal file first line 2 "));
}

// Headless the clock is virtual: were the lists to take as many frames as the reads take real
// time, the first deal would come a different frame in each run.
TEST_F(DealTest, OnAVirtualClockTheListsLoadWithinTheFirstFrame) {
    SolvableData* lists = SolvableData::Instance();
    app.Step();
    // No deal file exists here: loaded means that the reads are over, not that a round was found.
    EXPECT_TRUE(lists->loaded);
}

TEST_F(DealTest, ABadTokenIsQuotedByItsFirstCharactersOnly) {
    std::ofstream(File("data/ey")) << "3-" << std::string(1 << 20, '7') << "\n";
    Lists();
    // The token has over a million digits. This assertion makes sure the message was written, or
    // the length check below would prove nothing.
    ASSERT_TRUE(log.Contains("deal file ey line 1 skipped: malformed token \"3-777"));
    for (const auto& [level, text] : log.lines) {
        EXPECT_LT(text.size(), 200u);
    }
}

TEST_F(DealTest, ADealLaysOutTheColumnsAndTheStockFromTheOrder) {
    SolvableData& lists = Lists();
    lists.firstRoundList = {kFullLine};
    NewGame();
    const auto round = rules::ParseRoundLine(kFullLine);
    // The round names all 52 cards, so nothing is left to shuffle and the order of the finished
    // deal can be worked out again.
    const std::vector<int> order = rules::TranslateLevel(*round, engine::GetRandom());
    size_t next = 0;
    // The order is used up column by column, 1 + 2 + ... + 7 = 28 codes, which leaves entries 28
    // to 51 for the stock.
    for (int c = 0; c < 7; ++c) {
        ASSERT_EQ(rule.playSlot[c]->Count(), c + 1);
        for (int i = 0; i <= c; ++i) {
            EXPECT_EQ(rule.playSlot[c]->cardList[i]->uc, order[next++]);
            EXPECT_EQ(rule.playSlot[c]->cardList[i]->flip, i == c);
        }
    }
    ASSERT_EQ(rule.deckSlot->Count(), 24);
    EXPECT_EQ(rule.deckSlot->Peek()->uc, order[51]) << "the order's last card is drawn first";
    // Only one of the 24 stock cards is kept active.
    int shown = 0;
    for (const table::UICard* card : rule.deckSlot->cardList) {
        shown += card->IsCardActive() ? 1 : 0;
    }
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(Name(*rule.playSlot[0]->Peek()), "Jh") << "2-11 is the jack of hearts";
    // This stored order is what DealWithoutShuffle lays out again.
    const auto& stored = data::DataGameUser::Instance()->GetDataGamePlayingSave().lastGameCardList;
    EXPECT_EQ(std::vector<int>(stored.begin(), stored.end()), order);
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_TRUE(levels[0].easy);
    EXPECT_EQ(levels[0].difficulty, 1);
    EXPECT_EQ(host.SoundCount("se_newdeal"), 1);
}

TEST_F(DealTest, WithoutAReporterTheLevelGoesToTheGameplayAnalytics) {
    Lists();
    // An empty function removes the fixture's reporter, which is why levels stays empty below.
    rules::SetLevelReporter({});
    rule.Deal();
    const auto* gameplay = analytics::SolitaireAnalyics::Instance();
    ASSERT_NE(gameplay, nullptr);
    EXPECT_EQ(gameplay->difficult, 1);
    EXPECT_EQ(store().GetInt("AnalyicsDiff", 0), 1);
    EXPECT_TRUE(levels.empty());
}

TEST_F(DealTest, TheColumnCardsFlyOutRowByRow) {
    Lists();
    // Deal is called without NewGame's Settle, so that the cards can be watched in flight.
    rule.Deal();
    const rules::UIPlaySlot& c7 = *rule.playSlot[6];
    const engine::Vec2 stock = rule.deckSlot->GetPosition();
    app.RunFor(1.0);
    EXPECT_EQ(c7.cardList[6]->GetPosition(), stock) << "the last card starts at 1.05 s";
    EXPECT_EQ(c7.cardList[5]->GetPosition(), stock) << "together with the last of the row before";
    app.RunFor(0.1);
    EXPECT_NE(c7.cardList[6]->GetPosition(), stock);
    app.RunFor(0.2);
    // After 1.3 s in all the cards have landed, each one unflipCardSpace below the one before, but
    // the top card still shows its back; by 1.55 s it has turned.
    const float base = c7.GetPosition().y;
    for (int r = 0; r < 7; ++r) {
        EXPECT_FLOAT_EQ(c7.cardList[r]->GetPosition().y, base - c7.unflipCardSpace * static_cast<float>(r));
    }
    EXPECT_TRUE(c7.Peek()->backParent->activeSelf()) << "the tops turn after 1.25 s";
    app.RunFor(0.25);
    EXPECT_FALSE(c7.Peek()->backParent->activeSelf());
    EXPECT_TRUE(c7.Peek()->frontParent->activeSelf());
}

TEST_F(DealTest, TheCountersChooseTheListOfTheDeal) {
    SolvableData& lists = Lists();
    // Each list gets one round naming a different ace, so the single card of the first column
    // tells which list was used: the first list below three played games, roundList from three on.
    lists.firstRoundList = {"3-1"};
    lists.roundList = {"2-1"};
    const struct {
        int played;
        const char* firstColumnCard;
    } cases[] = {{0, "As"}, {2, "As"}, {3, "Ah"}, {4, "Ah"}};
    for (const auto& c : cases) {
        PlayedGames(c.played);
        NewGame();
        EXPECT_EQ(Name(*rule.playSlot[0]->Peek()), c.firstColumnCard) << c.played;
    }
    EXPECT_EQ(levels.back().code, 0);
    EXPECT_FALSE(levels.back().easy);
}

TEST_F(DealTest, TheDrawDecidesBetweenWinnableAndRandomDeals) {
    DataGameOpts& opts = *DataGameOpts::Instance();
    opts.ready = true;
    EXPECT_TRUE(opts.IsWinningDealFor(99, 4, 0)) << "before five counted games";
    // The arguments are the draw, the games counted and the random deals in a row. The default
    // rate of 70 includes its own value: 70 wins, 71 does not.
    EXPECT_TRUE(opts.IsWinningDealFor(70, 5, 0));
    EXPECT_FALSE(opts.IsWinningDealFor(71, 5, 2));
    EXPECT_TRUE(opts.IsWinningDealFor(71, 5, 3)) << "after three random deals in a row";
    opts.winningDealRate = 99;
    EXPECT_TRUE(opts.IsWinningDealFor(99, 40, 0));
    opts.winningDealRate = 0;
    EXPECT_EQ(opts.GetWinningDeal(), 70) << "zero is no value";
}

TEST_F(DealTest, ARandomDealIsReportedAsSuchAndCounted) {
    Lists().roundList = {kFullLine};
    PlayedGames(10);
    DataGameOpts::Instance()->ready = true;
    // Zero would count as unset and bring back 70, while a draw of zero or more cannot be at or
    // below -1. With ten games played and no random deals in a row, nothing else forces a winnable
    // deal.
    DataGameOpts::Instance()->winningDealRate = -1;
    auto& playing = data::DataGameUser::Instance()->GetDataGamePlayingSave();
    playing.isWinningDeal = false;
    playing.continuousRandomDeal = 0;
    NewGame();
    EXPECT_EQ(levels.back().code, 99999);
    EXPECT_EQ(playing.continuousRandomDeal, 1);
    EXPECT_FALSE(playing.isWinningDeal);
}

TEST_F(DealTest, AnEmptyListFallsBackToARandomDeal) {
    Lists();
    // Four games select roundList and are too few for a drawn random deal, so the random code
    // comes from the empty list.
    PlayedGames(4);
    NewGame();
    EXPECT_EQ(levels.back().code, 99999);
    EXPECT_EQ(rule.deckSlot->Count(), 24);
    EXPECT_TRUE(log.Contains("no round to deal from"));
}

TEST_F(DealTest, ADailyDealWrapsItsIndexAndLeavesTheCountersAlone) {
    SolvableData& lists = Lists();
    lists.dailyRoundList = {"3-1", "2-1", "1-1"};
    host.mode = rules::GameMode::daily;
    auto& playing = data::DataGameUser::Instance()->GetDataGamePlayingSave();
    // Starting from 2 makes both a reset to zero and an increment visible.
    playing.continuousRandomDeal = 2;
    playing.isWinningDeal = false;
    // Index 4 in a list of three wraps to 4 % 3 = 1.
    auto round = lists.GetDailyRound(4);
    ASSERT_TRUE(round);
    EXPECT_EQ(round->index, 1);
    NewGame();
    EXPECT_EQ(playing.continuousRandomDeal, 2);
    EXPECT_FALSE(playing.isWinningDeal);
    EXPECT_FALSE(levels.back().easy);
}

TEST_F(DealTest, AReplayLaysOutTheSameTableWithoutADrawOrAReport) {
    // The round fixes three cards and the other 49 are shuffled, so an equal layout has to come
    // from the stored order.
    Lists().firstRoundList = {"3-1 3-2 3-3"};
    NewGame();
    const auto first = Layout();
    const size_t reports = levels.size();
    // Notes the first value after the seed and seeds again; a single draw during the replay would
    // shift the value compared at the end.
    engine::GetRandom().Seed(7);
    const int next = engine::GetRandom().Range(0, 1000);
    engine::GetRandom().Seed(7);
    rule.Clear();
    rule.DealWithoutShuffle();
    Settle();
    EXPECT_EQ(Layout(), first);
    EXPECT_EQ(levels.size(), reports);
    EXPECT_EQ(engine::GetRandom().Range(0, 1000), next);
}

TEST_F(DealTest, AReplayWithNoStoredOrderDealsANewGame) {
    Lists();
    rule.DealWithoutShuffle();
    EXPECT_TRUE(log.Contains("lastcarduclist == null"));
    EXPECT_EQ(rule.deckSlot->Count(), 24);
    // One report shows that this went through a normal deal, since a true replay reports nothing.
    EXPECT_EQ(levels.size(), 1u);
}

TEST_F(DealTest, APartialRoundFixesTheFrontOfTheOrder) {
    // 30 cards: the columns and the two lowest stock cards; the rest are shuffled.
    std::string line;
    for (int i = 0; i < 30; ++i) {
        // Counts through the suits in order: 0 gives 0-1, 13 gives 1-1 and 29 gives 2-4.
        line += (i ? " " : "") + std::to_string(i / 13) + "-" + std::to_string(i % 13 + 1);
    }
    const auto round = rules::ParseRoundLine(line);
    ASSERT_TRUE(round);
    engine::Random random;
    random.Seed(1);
    const std::vector<int> a = rules::TranslateLevel(*round, random);
    random.Seed(2);
    const std::vector<int> b = rules::TranslateLevel(*round, random);
    ASSERT_TRUE(rules::IsFullOrder(a));
    // Different seeds may change only the 22 cards the round does not name.
    EXPECT_TRUE(std::equal(a.begin(), a.begin() + 30, b.begin()));
    EXPECT_FALSE(std::equal(a.begin() + 30, a.end(), b.begin() + 30));
    // The suit numbers of a round line are not those of the card codes: 0 in the line becomes 4
    // here.
    EXPECT_EQ(a[0], rules::CardCode(4, 1)) << "0-1 is the ace of diamonds";
}

TEST_F(DealTest, TheFirstGamesAvoidRoundsAlreadyDealt) {
    SolvableData& lists = Lists();
    lists.firstRoundList = {"3-1", "3-2", "3-3", "3-4"};
    // With one round of four left, eleven even draws would still miss it about four times in a
    // hundred (0.75 to the 11th), so a fixed seed keeps the result the same in each run.
    engine::GetRandom().Seed(3);
    std::set<int> seen;
    for (int i = 0; i < 4; ++i) {
        seen.insert(lists.GetFirstRandomRound()->index);
    }
    EXPECT_EQ(seen.size(), 4u) << "eleven draws find the unplayed rounds";
    EXPECT_EQ(lists.playedFirstRoundIds.size(), 4u);
    // With all four rounds played, the fifth call empties the set and enters its own pick, which
    // leaves one.
    lists.GetFirstRandomRound();
    EXPECT_EQ(lists.playedFirstRoundIds.size(), 1u) << "a new cycle";
}

}  // namespace
