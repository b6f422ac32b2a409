/*
 * Replays the solver's path on its own copy of the state and writes out the table moves each step
 * stands for. The solver numbers foundations by suit and takes stock cards by index, so one helper
 * remembers which pile each suit occupies and another emits the draws and resets that bring a card
 * to the waste top. Both carry what they learn from one step to the next, so steps must be
 * expanded in path order.
 */
#include "solver/SolutionExpansion.h"

#include <algorithm>
#include <array>

#include "solver/Cards.h"

namespace solver {
namespace {

class FoundationSlots {
public:
    explicit FoundationSlots(const Position& start) {
        for (int slot = 0; slot < kFoundationCount; ++slot) {
            const std::vector<int>& pile = start.foundations[slot];
            suitInSlot_[slot] = pile.empty() ? -1 : suitOf(pile[0]);
        }
    }

    // Claims a slot when the suit has none, so a call can change later answers.
    int pileFor(int suit) {
        for (int slot = 0; slot < kFoundationCount; ++slot) {
            if (suitInSlot_[slot] == suit)
                return kFirstFoundationPile + slot;
        }
        // Runs only after the whole first search: with slots {-1, 2, -1, -1}, suit 2 must get slot
        // 1, not the empty slot 0.
        for (int slot = 0; slot < kFoundationCount; ++slot) {
            if (suitInSlot_[slot] < 0) {
                suitInSlot_[slot] = suit;
                return kFirstFoundationPile + slot;
            }
        }
        return kFirstFoundationPile;
    }

    void release(int suit) {
        for (int& s : suitInSlot_) {
            if (s == suit)
                s = -1;
        }
    }

private:
    std::array<int, 4> suitInSlot_{};
};

void drawUntilTop(SolverState& s, int drawCount, int index, std::vector<GameMove>& out) {
    // `pos` counts the cards turned to the waste, so card `index` is on top at index + 1. Drawing
    // three from 7 cards with `pos` 5, index 2 gives a draw of 2, a reset of 7 and a draw of 3.
    int wanted = index + 1;
    // Two passes through the stock reach every card that reachableTalon reports.
    for (int step = 0; s.pos != wanted && step < 2 * (kStockSize + 1); ++step) {
        if (s.pos == s.talonSize) {
            out.push_back({kWastePile, kStockPile, s.talonSize});
            s.pos = 0;
        } else {
            int n = std::min(drawCount, s.talonSize - s.pos);
            out.push_back({kStockPile, kWastePile, n});
            s.pos = static_cast<uint8_t>(s.pos + n);
        }
    }
}

}  // namespace

std::vector<GameMove> expandSolution(const Position& start, const std::vector<SolverMove>& path) {
    const int drawCount = start.drawCount;
    SolverState s = stateOf(start);
    FoundationSlots slots(start);
    std::vector<GameMove> out;
    for (const SolverMove& m : path) {
        switch (m.kind) {
            case MoveKind::ColumnToFoundation:
                out.push_back({kFirstColumnPile + m.from, slots.pileFor(suitOf(s.columns[m.from].top())), 1});
                break;
            case MoveKind::ColumnToColumn:
                out.push_back({kFirstColumnPile + m.from, kFirstColumnPile + m.to, m.count});
                break;
            case MoveKind::TalonToFoundation:
                drawUntilTop(s, drawCount, m.from, out);
                out.push_back({kWastePile, slots.pileFor(suitOf(s.talon[m.from])), 1});
                break;
            case MoveKind::TalonToColumn:
                drawUntilTop(s, drawCount, m.from, out);
                out.push_back({kWastePile, kFirstColumnPile + m.to, 1});
                break;
            case MoveKind::FoundationToColumn:
                out.push_back({slots.pileFor(m.from), kFirstColumnPile + m.to, 1});
                // The state still includes the card being moved, so 1 means the pile empties and
                // another suit may claim it.
                if (s.foundation[m.from] == 1)
                    slots.release(m.from);
                break;
        }
        // Comes last, because the cases above read the cards and counts from before the move.
        applyMove(s, m);
    }
    return out;
}

}  // namespace solver
