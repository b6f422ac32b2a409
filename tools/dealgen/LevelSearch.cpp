#include "dealgen/LevelSearch.h"

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <stdexcept>
#include <vector>

#include "solver/Cards.h"

namespace dealgen {
namespace {

using namespace solver;

using Clock = std::chrono::steady_clock;

// Six face-down cards and a run from king to ace.
constexpr int kLongestColumn = 19;
constexpr uint8_t kNotInAColumn = 7;

// A table of the search. The face-down cards of a column are always the bottom `down` of those it
// started with, and the talon is the start's waste and stock in draw order less the cards taken
// from it, so both are known from counts and a mask.
struct Table {
    std::array<std::array<uint8_t, kLongestColumn>, kColumnCount> cards{};
    std::array<uint8_t, kColumnCount> size{};
    std::array<uint8_t, kColumnCount> down{};
    std::array<uint8_t, kFoundationCount> height{};  // by suit
    uint32_t talon = 0;                              // bit i: the start's talon card i is still there
    uint8_t waste = 0;                               // how many of the cards left in the talon are the waste
};

// A table in 222 bits: for each card the column it lies face up in (or none), each column's
// face-down count, each suit's height, the talon mask and the waste's length. A column's face-up
// cards are one run, so their order is their ranks'.
using Packed = std::array<uint64_t, 4>;

void put(Packed& packed, int& at, uint64_t value, int width) {
    packed[at / 64] |= value << (at % 64);
    if (at % 64 + width > 64)
        packed[at / 64 + 1] |= value >> (64 - at % 64);
    at += width;
}

uint64_t get(const Packed& packed, int& at, int width) {
    uint64_t value = packed[at / 64] >> (at % 64);
    if (at % 64 + width > 64)
        value |= packed[at / 64 + 1] << (64 - at % 64);
    at += width;
    return value & ((uint64_t{1} << width) - 1);
}

uint64_t hashOf(const Packed& packed) {
    uint64_t h = 0x9e3779b97f4a7c15ULL;
    for (uint64_t word : packed) {
        h ^= word;
        h *= 0xbf58476d1ce4e5b9ULL;
        h ^= h >> 31;
    }
    return h;
}

// The tables of one level, each once, in the order found. A slot holds a table's index and the
// high half of its hash, so most probes never touch the table itself.
class Level {
public:
    bool insert(const Packed& packed) {
        if (tables_.size() * 3 >= slots_.size() * 2)
            grow();
        uint64_t hash = hashOf(packed);
        uint64_t tag = hash & ~kIndexMask;
        size_t mask = slots_.size() - 1;
        for (size_t i = hash & mask;; i = (i + 1) & mask) {
            if (slots_[i] == kEmpty) {
                slots_[i] = tag | tables_.size();
                tables_.push_back(packed);
                return true;
            }
            if ((slots_[i] & ~kIndexMask) == tag && same(tables_[slots_[i] & kIndexMask], packed))
                return false;
        }
    }
    size_t size() const { return tables_.size(); }
    const Packed& operator[](size_t i) const { return tables_[i]; }

private:
    static bool same(const Packed& a, const Packed& b) {
        return ((a[0] ^ b[0]) | (a[1] ^ b[1]) | (a[2] ^ b[2]) | (a[3] ^ b[3])) == 0;
    }

    static constexpr uint64_t kIndexMask = 0xffffffffULL;
    static constexpr uint64_t kEmpty = UINT64_MAX;

    void grow() {
        slots_.assign(std::max<size_t>(slots_.size() * 2, 1024), kEmpty);
        size_t mask = slots_.size() - 1;
        for (size_t t = 0; t < tables_.size(); ++t) {
            uint64_t hash = hashOf(tables_[t]);
            size_t i = hash & mask;
            while (slots_[i] != kEmpty)
                i = (i + 1) & mask;
            slots_[i] = (hash & ~kIndexMask) | t;
        }
    }

    std::vector<Packed> tables_;
    std::vector<uint64_t> slots_;
};

class Search {
public:
    explicit Search(const Position& start) : drawCount_(start.drawCount) {
        for (int c = 0; c < kColumnCount; ++c) {
            for (const TableCard& card : start.columns[c]) {
                if (!card.faceUp)
                    faceDown_[c].push_back(static_cast<uint8_t>(card.card));
            }
        }
        // Draw order: the waste from its bottom, then the stock from its top.
        talonOrder_.assign(start.waste.begin(), start.waste.end());
        talonOrder_.insert(talonOrder_.end(), start.stock.rbegin(), start.stock.rend());
    }

    Table startTable(const Position& start) const {
        Table table;
        for (int c = 0; c < kColumnCount; ++c) {
            for (const TableCard& card : start.columns[c])
                table.cards[c][table.size[c]++] = static_cast<uint8_t>(card.card);
            table.down[c] = static_cast<uint8_t>(faceDown_[c].size());
        }
        for (const std::vector<int>& foundation : start.foundations) {
            if (!foundation.empty())
                table.height[suitOf(foundation.front())] = static_cast<uint8_t>(foundation.size());
        }
        table.talon = (uint32_t{1} << talonOrder_.size()) - 1;
        table.waste = static_cast<uint8_t>(start.waste.size());
        return table;
    }

    Packed pack(const Table& table) const {
        std::array<uint8_t, kCardCount> where;
        where.fill(kNotInAColumn);
        for (int c = 0; c < kColumnCount; ++c) {
            for (int k = table.down[c]; k < table.size[c]; ++k)
                where[table.cards[c][k]] = static_cast<uint8_t>(c);
        }
        Packed packed{};
        int at = 0;
        for (uint8_t column : where)
            put(packed, at, column, 3);
        for (uint8_t down : table.down)
            put(packed, at, down, 3);
        for (uint8_t height : table.height)
            put(packed, at, height, 4);
        put(packed, at, table.talon, kStockSize);
        // Drawing one every talon card can be brought up from any waste length, so it never counts.
        put(packed, at, drawCount_ == 1 ? 0 : table.waste, 5);
        return packed;
    }

    Table unpack(const Packed& packed) const {
        Table table;
        std::array<uint8_t, kCardCount> where;
        int at = 0;
        for (uint8_t& column : where)
            column = static_cast<uint8_t>(get(packed, at, 3));
        for (int c = 0; c < kColumnCount; ++c) {
            table.down[c] = static_cast<uint8_t>(get(packed, at, 3));
            for (int k = 0; k < table.down[c]; ++k)
                table.cards[c][table.size[c]++] = faceDown_[c][k];
        }
        for (uint8_t& height : table.height)
            height = static_cast<uint8_t>(get(packed, at, 4));
        table.talon = static_cast<uint32_t>(get(packed, at, kStockSize));
        table.waste = static_cast<uint8_t>(get(packed, at, 5));
        for (int rank = 13; rank >= 1; --rank) {
            for (int suit = 0; suit < kFoundationCount; ++suit) {
                int card = cardOf(suit, rank);
                if (where[card] != kNotInAColumn)
                    table.cards[where[card]][table.size[where[card]]++] = static_cast<uint8_t>(card);
            }
        }
        return table;
    }

    static int levelOf(const Table& table) {
        int left = std::popcount(table.talon);
        for (uint8_t down : table.down)
            left += down;
        return left;
    }

    // Calls `visit` with every table one move of the game away from `table`.
    template <typename Visit>
    void forEachNext(const Table& table, Visit&& visit) const {
        // Empty columns are alike, so a card goes only to the first of them.
        int empty = -1;
        for (int c = kColumnCount - 1; c >= 0; --c) {
            if (table.size[c] == 0)
                empty = c;
        }
        auto takes = [&](int column, int card) {
            return table.size[column] == 0 ? column == empty && opensColumn(card)
                                           : stacksOn(card, table.cards[column][table.size[column] - 1]);
        };
        for (int c = 0; c < kColumnCount; ++c) {
            if (table.size[c] == 0)
                continue;
            int top = table.cards[c][table.size[c] - 1];
            if (fitsFoundationOf(top, table.height[suitOf(top)])) {
                Table next = table;
                takeFrom(next, c, 1);
                ++next.height[suitOf(top)];
                visit(next);
            }
            for (int base = table.down[c]; base < table.size[c]; ++base) {
                int card = table.cards[c][base];
                for (int to = 0; to < kColumnCount; ++to) {
                    // A whole column moved to an empty one is the same table.
                    if (to == c || !takes(to, card) || (base == 0 && table.size[to] == 0))
                        continue;
                    Table next = table;
                    int count = table.size[c] - base;
                    for (int k = 0; k < count; ++k)
                        next.cards[to][next.size[to]++] = table.cards[c][base + k];
                    takeFrom(next, c, count);
                    visit(next);
                }
            }
        }
        forEachTalonCard(table, [&](int index, int card, int wasteAfter) {
            Table taken = table;
            taken.talon &= ~(uint32_t{1} << index);
            taken.waste = static_cast<uint8_t>(wasteAfter);
            if (fitsFoundationOf(card, table.height[suitOf(card)])) {
                Table next = taken;
                ++next.height[suitOf(card)];
                visit(next);
            }
            for (int to = 0; to < kColumnCount; ++to) {
                if (!takes(to, card))
                    continue;
                Table next = taken;
                next.cards[to][next.size[to]++] = static_cast<uint8_t>(card);
                visit(next);
            }
        });
        for (int suit = 0; suit < kFoundationCount; ++suit) {
            if (table.height[suit] == 0)
                continue;
            int card = cardOf(suit, table.height[suit]);
            for (int to = 0; to < kColumnCount; ++to) {
                if (!takes(to, card))
                    continue;
                Table next = table;
                --next.height[suit];
                next.cards[to][next.size[to]++] = static_cast<uint8_t>(card);
                visit(next);
            }
        }
    }

    // Plays every card that can go up and that no card left outside the foundations could need in
    // a column (the classic safe move: every card of the other colour one rank lower is up, and
    // the card of its colour two ranks lower): the table after it is won whenever the one before
    // is. Drawing one any talon card can be brought up, so those too.
    void playSafeMoves(Table& table) const {
        for (bool moved = true; moved;) {
            moved = false;
            for (int c = 0; c < kColumnCount; ++c) {
                if (table.size[c] > 0 && isSafe(table, table.cards[c][table.size[c] - 1])) {
                    ++table.height[suitOf(table.cards[c][table.size[c] - 1])];
                    takeFrom(table, c, 1);
                    moved = true;
                }
            }
            if (drawCount_ != 1)
                continue;
            for (uint32_t bits = table.talon; bits != 0; bits &= bits - 1) {
                int card = talonOrder_[std::countr_zero(bits)];
                if (isSafe(table, card)) {
                    ++table.height[suitOf(card)];
                    table.talon &= ~(uint32_t{1} << std::countr_zero(bits));
                    table.waste = 0;
                    moved = true;
                }
            }
        }
    }

private:
    static bool isSafe(const Table& table, int card) {
        int suit = suitOf(card);
        int rank = rankOf(card);
        if (!fitsFoundationOf(card, table.height[suit]))
            return false;
        for (int other = 0; other < kFoundationCount; ++other) {
            bool otherColour = (other & 1) != (suit & 1);
            if (other != suit && table.height[other] < rank - (otherColour ? 1 : 2))
                return false;
        }
        return true;
    }

    // A card left on a face-down card turns it up.
    static void takeFrom(Table& table, int column, int count) {
        table.size[column] = static_cast<uint8_t>(table.size[column] - count);
        if (table.size[column] > 0 && table.size[column] == table.down[column])
            --table.down[column];
    }

    // Each talon card that draws (and resets when the stock is out) bring to the waste top, with
    // its index in the draw order of the start and the waste's length once it is taken. Drawing
    // is folded into taking a card: a draw changes nothing but which cards the next draws reach,
    // and what one waste length reaches, the lengths it draws to reach no more of.
    template <typename Take>
    void forEachTalonCard(const Table& table, Take&& take) const {
        std::array<int, kStockSize> index{};
        int left = 0;
        for (uint32_t bits = table.talon; bits != 0; bits &= bits - 1)
            index[left++] = std::countr_zero(bits);
        if (left == 0)
            return;
        uint32_t seen = 0;
        for (int waste = table.waste; (seen >> waste & 1u) == 0;) {
            seen |= uint32_t{1} << waste;
            if (waste > 0)
                take(index[waste - 1], talonOrder_[index[waste - 1]], waste - 1);
            waste = waste < left ? std::min(waste + drawCount_, left) : 0;
        }
    }

    int drawCount_;
    std::array<std::vector<uint8_t>, kColumnCount> faceDown_;
    std::vector<int> talonOrder_;
};

}  // namespace

LevelSearchResult searchByLevels(const Position& start, uint64_t maxTables, uint64_t maxLevelTables,
                                 const std::function<void(int level, uint64_t tables)>& onLevel) {
    Clock::time_point begin = Clock::now();
    LevelSearchResult result;
    auto finish = [&](Verdict verdict) {
        result.verdict = verdict;
        result.milliseconds = std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
        return result;
    };
    if (!checkPosition(start).empty())
        return finish(Verdict::Unknown);
    Search search(start);
    Table first = search.startTable(start);
    search.playSafeMoves(first);
    int top = Search::levelOf(first);
    if (top == 0)
        return finish(Verdict::Won);
    // levels[l]: the tables of level l found so far; only the one searched and those below live.
    std::vector<Level> levels(top + 1);
    levels[top].insert(search.pack(first));
    uint64_t held = 1;
    for (int level = top; level > 0; --level) {
        Level& current = levels[level];
        bool won = false;
        for (size_t i = 0; i < current.size() && !won; ++i) {
            Table table = search.unpack(current[i]);
            search.forEachNext(table, [&](Table next) {
                search.playSafeMoves(next);
                int nextLevel = Search::levelOf(next);
                if (nextLevel > level)
                    throw std::logic_error("a move raised the level");
                if (nextLevel == 0)
                    won = true;
                else if (levels[nextLevel].insert(search.pack(next)))
                    ++held;
            });
            if (result.tables + current.size() > maxTables || held > maxLevelTables) {
                result.tables += current.size();
                return finish(Verdict::Unknown);
            }
        }
        result.tables += current.size();
        result.widestLevel = std::max<uint64_t>(result.widestLevel, current.size());
        if (won)
            return finish(Verdict::Won);
        if (onLevel)
            onLevel(level, current.size());
        held -= current.size();
        current = Level();
    }
    return finish(Verdict::Lost);
}

}  // namespace dealgen
