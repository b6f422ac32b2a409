/*
 * Solves a deal, plays the winning plan through taps, drags and the reset button, and after each
 * move compares the table under test with a solver::GameTable that was given the same move.
 * PlayFirstDeal drives this loop and ExpectWon checks the finished game: piles, move counter,
 * history and score. Two more tests hand the end of the game to auto-complete, one from a solved
 * deal and one from a laid-out table where the wand first frees an ace. Settle() follows each
 * move, so comparisons see a table at rest.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "rules/TableFixture.h"
#include "solver/DealLine.h"
#include "solver/GameTable.h"
#include "solver/Solver.h"

namespace {

// Whole games on the virtual clock, played the way a player's finger would: taps where a tap goes
// to the pile the plan wants, drags with pointer movements otherwise, the reset button for resets.
class GameplayTest : public TableFixture {
protected:
    static std::string FirstDealLine() {
        std::ifstream in(std::string(KLONDIKE_SOURCE_DIR) + "/assets/StreamingAssets/first");
        std::string line;
        std::getline(in, line);
        return line;
    }

    // Turns a pile number into the name that DragTo takes: 2 to 5 become f1 to f4 and 6 to 12
    // become c1 to c7. Piles 0 and 1, the stock and the waste, have no name here and must not be
    // passed.
    static std::string PileName(int uc) {
        if (uc >= 6) {
            return "c" + std::to_string(uc - 5);
        }
        return "f" + std::to_string(uc - 1);
    }

    void DealKnown(const solver::Deal& deal) {
        std::vector<int> order(deal.order.begin(), deal.order.end());
        rule.Deal(order);
        Settle();
    }

    // Makes one move of the plan through the input layer.
    void Play(const solver::GameMove& m) {
        // The order of the tests matters: a move from 0 is a draw, and a move to 0 from elsewhere
        // is the waste going back. A draw needs a stock that isn't empty, as the top card is
        // dereferenced.
        if (m.from == 0) {
            Tap(Name(*rule.deckSlot->Peek()));
        } else if (m.to == 0) {
            host.BtnResetDeckCard();
            app.Step();
        } else {
            rules::UISlot& from = *rule.GetSlotByUC(m.from);
            // The lowest card of the run being moved: with 5 cards and a count of 3 it is index 2,
            // and with a count of 1 it is the top card.
            table::UICard& card = *from.cardList[from.Count() - m.count];
            const rules::UISlot* tapTarget =
                m.count == 1 ? rule.GetAvailableSlot(card) : rule.GetAvailablePlaySlot(card);
            // The counters hold card moves alone, so draws and resets don't shift the alternation:
            // with none made yet the sum is 0 and a tap is allowed, at 1 the move is dragged.
            const bool dragAnyway = dragEveryOther && (taps + drags) % 2 == 1;
            // A tap goes where the rule chooses, which may be another legal pile than the plan's.
            // The tap is used just when both agree, or the table would leave the plan.
            if (tapTarget && tapTarget->uc == m.to && !dragAnyway) {
                Tap(Name(card));
                ++taps;
            } else {
                DragTo(Name(card), PileName(m.to));
                ++drags;
            }
        }
        Settle();
    }

    // Our table against the move checker's, pile by pile.
    void ExpectSameTable(const solver::GameTable& ref) {
        EXPECT_EQ(rules::DataSolitaireRule::GetUCInCard(rule.deckSlot->cardList), ref.stock());
        EXPECT_EQ(rules::DataSolitaireRule::GetUCInCard(rule.drawSlot->cardList), ref.waste());
        for (int f = 0; f < 4; ++f) {
            EXPECT_EQ(rules::DataSolitaireRule::GetUCInCard(rule.winSlot[f]->cardList), ref.foundation(f))
                << f;
        }
        for (int c = 0; c < 7; ++c) {
            const auto& column = ref.column(c);
            // Fatal, because the loop below indexes our cards by the checker's column size.
            ASSERT_EQ(rule.playSlot[c]->Count(), static_cast<int>(column.size())) << c;
            for (size_t i = 0; i < column.size(); ++i) {
                EXPECT_EQ(rule.playSlot[c]->cardList[i]->uc, column[i].card);
                EXPECT_EQ(rule.playSlot[c]->cardList[i]->flip, column[i].faceUp);
            }
        }
    }

    // Plays the plan of the first easy deal; with `untilAutoPlay` it stops once auto-complete is
    // offered. Returns the number of moves made.
    size_t PlayFirstDeal(int drawCount, bool untilAutoPlay) {
        std::string error;
        const auto deal = solver::parseDealLine(FirstDealLine(), error);
        // googletest's fatal ASSERT macros need a void function, so this one, which returns a
        // count, uses EXPECT.
        EXPECT_TRUE(deal) << error;
        const solver::SolveResult plan = solver::solve(*deal, drawCount);
        EXPECT_EQ(plan.verdict, solver::Verdict::Won);
        // Must match the draw count the plan was solved for, or the first draw would already
        // differ.
        host.draw3 = drawCount == 3;
        DealKnown(*deal);
        solver::GameTable ref(*deal, drawCount);
        ExpectSameTable(ref);
        size_t made = 0;
        for (const solver::GameMove& m : plan.moves) {
            // Tested before the move is played, so the returned count holds just the moves really
            // made.
            if (untilAutoPlay && host.autoPlayShown) {
                break;
            }
            Play(m);
            EXPECT_EQ(ref.apply(m), "");
            ++made;
            const rules::Move& last = rule.history.moveList.back();
            EXPECT_EQ(last.from, m.from);
            EXPECT_EQ(last.to, m.to);
            EXPECT_EQ(last.count, m.count);
            ExpectSameTable(ref);
            // Stops at the first move that differs; the moves after it would fail too and bury the
            // cause. Fatal failures inside ExpectSameTable return from that helper alone, so they
            // are picked up here.
            if (HasFatalFailure() || HasFailure()) {
                ADD_FAILURE() << "at move " << made << " " << solver::toString(m);
                break;
            }
        }
        return made;
    }

    // The score the history adds up to, clamped at 0 after every move as the game screen does.
    int ScoreOfHistory() const {
        int score = 0;
        for (const rules::Move& m : rule.history.moveList) {
            // Clamping at each step differs from clamping the sum: scores of 1, -2 and 1 give 20,
            // 0 and 20, while the plain sum would give 0.
            score = std::max(0, score + m.score * 20);
        }
        return score;
    }

    void ExpectWon(size_t moves) {
        EXPECT_TRUE(host.win);
        EXPECT_TRUE(rule.CheckIsWin());
        for (int f = 0; f < 4; ++f) {
            const auto& cards = rule.winSlot[f]->cardList;
            ASSERT_EQ(cards.size(), 13u);
            for (int r = 0; r < 13; ++r) {
                EXPECT_EQ(cards[r]->rank, r + 1);
                // Any suit may own any foundation, so each pile is compared with its own first
                // card.
                EXPECT_EQ(cards[r]->suit, cards[0]->suit);
            }
        }
        // Stock, waste and the seven columns.
        for (int uc : {0, 1, 6, 7, 8, 9, 10, 11, 12}) {
            EXPECT_EQ(rule.GetSlotByUC(uc)->Count(), 0);
        }
        EXPECT_EQ(host.moves, static_cast<int>(moves));
        EXPECT_EQ(rule.history.moveList.size(), moves);
        EXPECT_EQ(host.score, ScoreOfHistory());
        EXPECT_GT(host.score, 0);
    }

    int taps = 0;
    int drags = 0;
    // Drags every second card move even where a tap would do.
    bool dragEveryOther = false;
};

TEST_F(GameplayTest, AWinnableDealIsPlayedToTheWinDrawingOne) {
    // Makes sure that drags occur even if a tap would suit each move of the plan.
    dragEveryOther = true;
    const size_t moves = PlayFirstDeal(1, false);
    ExpectWon(moves);
    EXPECT_GT(taps, 0);
    EXPECT_GT(drags, 0);
    EXPECT_FALSE(host.clockRunning) << "the win stops the clock";
}

TEST_F(GameplayTest, AWinnableDealIsPlayedToTheWinDrawingThree) {
    const size_t moves = PlayFirstDeal(3, false);
    ExpectWon(moves);
    for (const rules::Move& m : rule.history.moveList) {
        if (m.from == 0) {
            // A draw may turn fewer than three when the stock runs short.
            EXPECT_LE(m.count, 3);
        }
    }
}

TEST_F(GameplayTest, AutoCompleteFinishesTheGame) {
    const size_t played = PlayFirstDeal(1, true);
    ASSERT_TRUE(host.autoPlayShown);
    const size_t before = rule.history.moveList.size();
    EXPECT_EQ(before, played);
    host.BtnAutoPlay();
    // At most 60 seconds of virtual time, so a stuck auto-complete fails instead of hanging.
    for (int i = 0; i < 1200 && !host.win; ++i) {
        app.RunFor(0.05);
    }
    Settle();
    // The number of automatic moves isn't known beforehand, so the history's own length is passed;
    // the screen's move counter must still agree with it.
    ExpectWon(rule.history.moveList.size());
    EXPECT_GT(rule.history.moveList.size(), before);
    EXPECT_FALSE(host.autoTask.IsRunning());
    EXPECT_FALSE(host.autoPlay);
}

TEST_F(GameplayTest, TheWandLiftsABuriedAceAndTheGameIsFinished) {
    Lay("f1: As 2s 3s 4s 5s 6s 7s 8s 9s Ts Js Qs Ks\n"
        "f3: Ac 2c 3c 4c 5c 6c 7c 8c 9c Tc Jc Qc Kc\n"
        "f4: Ad 2d 3d 4d 5d 6d 7d 8d 9d Td Jd Qd Kd\n"
        "c1: -2h -Ah Kh\n"
        "stock: 7h 3h Qh 5h 4h 6h 8h 9h Th Jh");
    table::UICard* buried = rule.GetMagicWandCard();
    ASSERT_EQ(buried, &Card("Ah"));
    rule.PlayMagicWandAni(buried);
    Settle();
    EXPECT_EQ(Show("f2"), "Ah");
    EXPECT_EQ(Show("c1"), "-2h Kh");
    EXPECT_FALSE(host.undoEnabled);
    // The king is alone on a face-down two; moving it to the empty second column turns the two up,
    // and with no card face down auto-complete is offered.
    Tap("Kh");
    Settle();
    EXPECT_EQ(Show("c1"), "2h");
    EXPECT_EQ(Show("c2"), "Kh");
    ASSERT_TRUE(host.autoPlayShown);
    host.BtnAutoPlay();
    for (int i = 0; i < 600 && !host.win; ++i) {
        app.RunFor(0.05);
    }
    Settle();
    EXPECT_TRUE(host.win);
    EXPECT_EQ(Show("f2"), "Ah 2h 3h 4h 5h 6h 7h 8h 9h Th Jh Qh Kh");
    // Wand and king: one move each; then 2h, ten draws with ten waste taps, and Kh.
    EXPECT_EQ(host.moves, 24);
    // Comes to 480: the ten waste cards bring 40 each, and the draws add nothing.
    EXPECT_EQ(host.score, 20 + 20 + 20 + 10 * 40 + 20);
    EXPECT_EQ(rule.history.moveList.size(), 24u);
}

}  // namespace
