#pragma once

#include <array>
#include <vector>

namespace rules {
class DataSolitaireRule;
}

namespace game {

// The table as it stands, every card known: plain codes 0..51 that a worker thread may read
// while the game goes on. Piles hold cards bottom first, as on screen.
struct TableSnapshot {
    struct ColumnCard {
        int card = 0;
        bool faceUp = false;

        bool operator==(const ColumnCard&) const = default;
    };

    int drawCount = 1;
    std::vector<int> stock;
    std::vector<int> waste;
    std::array<std::vector<int>, 4> foundations;
    std::array<std::vector<ColumnCard>, 7> columns;

    bool operator==(const TableSnapshot&) const = default;
};

TableSnapshot SnapshotOf(const rules::DataSolitaireRule& rule, bool draw3);

}  // namespace game
