// Random deals (seed 7 unless noted) whose verdicts an exhaustive search, without paired
// moves or the dead-end check, proved in both draw modes; every pruning added since must keep them.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <utility>

#include "Fixtures.h"
#include "solver/DeadEnd.h"
#include "solver/GameTable.h"
#include "solver/Solver.h"
#include "solver/SolverState.h"

namespace solver {
namespace {

struct Known {
    std::string line;
    Verdict drawingThree;
    Verdict drawingOne;
    // A lost deal whose relaxed game is won: another search has to prove the loss.
    bool relaxedGameWon = false;
};

const Known kKnown[] = {
    {"1-10|1-1 1-13|1-7 2-11 2-13|3-10 2-1 0-7 2-9|0-6 3-1 3-9 2-4 2-7|1-2 1-9 0-12 3-11 1-5 0-3|3-8 3-4 0-5 "
     "3-6 1-8 3-12 3-5|0-8 0-4 3-7 0-9 2-12 2-6 1-6 1-11 2-5 0-13 3-3 0-1 0-10 1-12 0-11 0-2 2-2 2-8 1-4 "
     "3-13 1-3 2-10 2-3 3-2",
     Verdict::Lost, Verdict::Lost},
    {"3-4|0-5 2-1|3-10 2-5 0-4|0-2 2-4 2-2 2-9|3-8 1-11 0-10 3-5 0-9|3-3 3-13 1-6 2-8 2-7 0-1|1-2 3-9 3-6 "
     "2-3 1-8 0-12 0-7|1-1 2-13 0-3 3-1 0-8 0-11 3-7 2-10 2-11 1-9 3-12 1-3 2-6 0-6 2-12 3-11 1-5 1-7 1-13 "
     "1-4 1-12 0-13 3-2 1-10",
     Verdict::Lost, Verdict::Lost},
    {"0-7|1-3 0-9|1-4 0-1 0-13|0-10 2-9 1-12 3-13|1-9 3-9 2-11 1-13 2-6|3-8 0-11 1-8 3-11 1-10 3-10|0-12 3-5 "
     "2-12 3-1 2-4 1-1 2-7|3-7 2-13 0-6 2-5 3-12 2-1 0-4 2-3 1-2 2-10 2-8 0-8 3-6 0-3 1-6 1-5 1-7 3-3 1-11 "
     "2-2 3-2 0-2 3-4 0-5",
     Verdict::Lost, Verdict::Lost},
    {"3-4|1-4 2-5|1-10 2-3 1-1|2-9 2-1 3-1 0-2|0-6 3-5 2-7 0-5 0-9|3-7 3-2 0-8 2-12 3-13 1-3|1-13 0-11 3-11 "
     "1-7 1-2 2-6 3-8|2-11 3-12 0-7 3-10 1-6 0-10 3-9 0-3 0-12 1-8 3-6 2-2 1-11 2-10 1-9 2-8 1-12 1-5 0-4 "
     "0-13 2-13 3-3 0-1 2-4",
     Verdict::Lost, Verdict::Won},
    {"3-6|2-10 3-4|0-8 3-1 3-11|0-11 3-5 1-5 1-6|2-7 1-10 0-7 2-13 0-2|1-12 3-2 2-9 0-3 1-4 1-3|0-9 3-7 2-5 "
     "0-5 0-10 2-11 1-9|2-6 1-8 0-13 3-10 2-2 1-11 0-12 3-8 3-13 2-12 1-13 0-1 2-1 1-1 0-6 1-7 2-4 3-12 0-4 "
     "1-2 2-8 3-9 2-3 3-3",
     Verdict::Lost, Verdict::Lost},
    {"3-13|2-11 0-4|2-1 3-1 2-10|1-5 3-5 1-7 0-8|1-13 0-3 3-9 3-3 2-6|2-8 2-12 2-9 3-10 1-2 1-9|0-6 1-12 0-1 "
     "1-8 1-10 0-9 3-12|3-7 2-5 1-4 1-6 3-2 1-3 3-8 1-1 2-4 0-10 0-11 0-7 3-6 3-4 0-13 2-7 2-13 0-2 0-5 2-3 "
     "3-11 1-11 0-12 2-2",
     Verdict::Lost, Verdict::Won},
    {"2-5|0-5 1-3|1-8 3-9 1-7|2-6 0-6 2-12 3-8|0-1 2-4 3-4 3-10 1-11|3-5 3-3 1-5 1-2 0-11 1-6|3-7 1-9 0-7 "
     "2-8 2-10 2-2 3-12|0-3 1-13 2-1 0-2 1-10 3-11 1-1 0-12 2-3 1-12 3-2 3-1 2-11 3-13 0-8 0-9 3-6 2-9 2-13 "
     "0-4 0-10 1-4 2-7 0-13",
     Verdict::Won, Verdict::Won},
    {"2-7|2-11 3-7|2-3 1-13 3-9|0-8 3-4 0-11 1-2|0-12 1-8 0-13 2-12 0-6|0-1 2-9 2-2 2-1 3-13 2-4|1-7 1-3 1-5 "
     "2-5 2-6 3-5 0-3|0-10 1-4 1-11 0-5 3-6 1-10 0-4 2-13 3-8 1-1 0-9 1-6 2-10 3-1 2-8 0-2 3-10 3-11 3-12 "
     "1-12 3-3 3-2 1-9 0-7",
     Verdict::Won, Verdict::Won},
    {"2-4|1-6 0-10|0-9 0-13 3-6|3-1 0-6 1-11 0-3|1-8 3-10 2-9 2-13 0-12|1-13 2-5 3-13 2-2 1-7 0-2|3-9 2-6 "
     "3-3 3-5 3-4 3-7 1-9|3-12 3-11 2-10 2-7 0-7 1-1 3-2 0-5 3-8 1-5 2-1 2-11 1-12 0-4 1-4 1-10 2-8 1-3 0-8 "
     "1-2 2-3 0-1 0-11 2-12",
     Verdict::Won, Verdict::Won},
    // Seed 11: drawing three its relaxed game is won and every other search drops out within
    // 70,000 nodes; only a complete search left to run proves the loss.
    {"1-2|3-7 0-7|1-4 0-10 2-8|2-11 0-3 1-7 3-12|3-5 1-8 2-10 3-3 1-6|2-2 0-5 1-11 0-13 0-6 1-5|3-2 1-3 "
     "1-1 3-11 1-13 1-10 1-12|2-6 2-1 3-9 0-4 0-11 3-8 0-9 0-2 3-10 2-3 2-7 2-5 3-4 3-13 2-12 0-8 1-9 3-6 "
     "2-4 3-1 2-9 0-12 0-1 2-13",
     Verdict::Lost, Verdict::Won, true},
    // The solver tests' deal lost drawing three only: its loss is confirmed here too.
    {fixtures::kLostDrawingThreeOnly, Verdict::Lost, Verdict::Won},
};

// A ring of two columns: the seven of hearts lies over the four of hearts with both black eights
// under the jack of spades, which lies over the eight of spades with both red queens under the
// seven of hearts.
constexpr size_t kDeadAtTheDeal = 2;

TEST(KnownVerdicts, EarlierProofsStillHold) {
    for (const Known& known : kKnown) {
        Deal deal = fixtures::parse(known.line);
        for (const auto& [draw, verdict] :
             {std::pair{3, known.drawingThree}, std::pair{1, known.drawingOne}}) {
            SolveResult result = solve(deal, draw);
            EXPECT_EQ(result.verdict, verdict) << "draw " << draw << ": " << known.line;
            if (result.verdict == Verdict::Won) {
                EXPECT_EQ(checkSolution(deal, draw, result.moves), "") << known.line;
            }
        }
    }
}

// Letting face-up twins stand in for each other must never lose a winnable deal. Drawing three
// it still loses every known loss; drawing one the relaxed game wins one of them.
TEST(KnownVerdicts, RelaxedGameNeverLosesAWinnableDeal) {
    for (const Known& known : kKnown) {
        Deal deal = fixtures::parse(known.line);
        for (const auto& [draw, verdict] :
             {std::pair{3, known.drawingThree}, std::pair{1, known.drawingOne}}) {
            SolveResult relaxed = solveRelaxed(deal, draw);
            if (verdict == Verdict::Won) {
                EXPECT_NE(relaxed.verdict, Verdict::Lost) << "draw " << draw << ": " << known.line;
            } else if (draw == 3) {
                EXPECT_EQ(relaxed.verdict, known.relaxedGameWon ? Verdict::Unknown : Verdict::Lost)
                    << known.line;
            }
        }
    }
}

// Every loss is proven again by the slow search that plays each move on its own, with no paired
// moves, merged waste lengths, dead-end check or relaxed game to lean on.
TEST(KnownVerdicts, TheSlowSearchConfirmsEveryLoss) {
    for (const Known& known : kKnown) {
        Deal deal = fixtures::parse(known.line);
        for (const auto& [draw, verdict] :
             {std::pair{3, known.drawingThree}, std::pair{1, known.drawingOne}}) {
            if (verdict == Verdict::Lost) {
                EXPECT_EQ(solveExhaustively(deal, draw).verdict, Verdict::Lost)
                    << "draw " << draw << ": " << known.line;
            }
        }
    }
}

// The settled searches prove every known loss again, the relaxed one drawing three where the
// relaxed game is lost, and never lose a winnable deal.
TEST(KnownVerdicts, TheSettledSearchesKeepEveryVerdict) {
    SolveLimits limits;
    limits.maxNodes = 300'000;
    for (const Known& known : kKnown) {
        Deal deal = fixtures::parse(known.line);
        for (const auto& [draw, verdict] :
             {std::pair{3, known.drawingThree}, std::pair{1, known.drawingOne}}) {
            SolveResult settled = solveSettled(deal, draw, limits);
            SolveResult relaxed = solveSettled(deal, draw, limits, true);
            if (verdict == Verdict::Lost) {
                EXPECT_EQ(settled.verdict, Verdict::Lost) << "draw " << draw << ": " << known.line;
                if (draw == 3) {
                    EXPECT_EQ(relaxed.verdict, known.relaxedGameWon ? Verdict::Unknown : Verdict::Lost)
                        << known.line;
                }
                continue;
            }
            EXPECT_NE(settled.verdict, Verdict::Lost) << "draw " << draw << ": " << known.line;
            EXPECT_NE(relaxed.verdict, Verdict::Lost) << "draw " << draw << ": " << known.line;
            if (settled.verdict == Verdict::Won) {
                EXPECT_EQ(checkSolution(deal, draw, settled.moves), "") << known.line;
            }
        }
    }
}

// Every table along a checked winning line is winnable, so no loss proof may refuse one: the
// dead-end check at each table, and the searches that prove losses at a few of them.
TEST(KnownVerdicts, NoLossProofRefusesATableOnAWonLine) {
    SolveLimits limits;
    limits.maxNodes = 20'000;
    for (const Known& known : kKnown) {
        const Deal deal = fixtures::parse(known.line);
        for (const auto& [draw, verdict] :
             {std::pair{3, known.drawingThree}, std::pair{1, known.drawingOne}}) {
            if (verdict != Verdict::Won)
                continue;
            const SolveResult won = solve(deal, draw);
            ASSERT_EQ(won.verdict, Verdict::Won) << "draw " << draw << ": " << known.line;
            GameTable table(deal, draw);
            for (size_t k = 0; k < won.moves.size(); ++k) {
                ASSERT_EQ(table.apply(won.moves[k]), "");
                const Position here = table.position();
                EXPECT_FALSE(cannotBeWon(stateOf(here), draw))
                    << "draw " << draw << ", move " << k << ": " << known.line;
                if ((k + 1) % (won.moves.size() / 4 + 1) != 0)
                    continue;
                const SolveResult settled = solveSettled(here, limits);
                EXPECT_NE(settled.verdict, Verdict::Lost)
                    << "draw " << draw << ", move " << k << ": " << known.line;
                if (settled.verdict == Verdict::Won) {
                    EXPECT_EQ(checkSolution(here, settled.moves), "") << known.line;
                }
                EXPECT_NE(solveSettled(here, limits, true).verdict, Verdict::Lost)
                    << "draw " << draw << ", move " << k << ": " << known.line;
            }
        }
    }
}

TEST(KnownVerdicts, DeadEndCheckNeverRefusesAWinnableDeal) {
    for (size_t i = 0; i < std::size(kKnown); ++i) {
        const Known& known = kKnown[i];
        for (const auto& [draw, verdict] :
             {std::pair{3, known.drawingThree}, std::pair{1, known.drawingOne}}) {
            bool dead = cannotBeWon(initialState(fixtures::parse(known.line)), draw);
            if (verdict == Verdict::Won) {
                EXPECT_FALSE(dead) << "draw " << draw << ": " << known.line;
            }
            if (i == kDeadAtTheDeal) {
                EXPECT_TRUE(dead) << "draw " << draw;
            }
        }
    }
}

}  // namespace
}  // namespace solver
