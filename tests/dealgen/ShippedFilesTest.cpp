// Re-checks the deal files that ship with the game: every line's layout, and a random sample
// solved again drawing three with the winning moves replayed through the move checker.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "dealgen/GreedyPlayer.h"
#include "solver/DealLine.h"
#include "solver/GameTable.h"
#include "solver/Random.h"
#include "solver/Solver.h"

namespace dealgen {
namespace {

using namespace solver;

// Lines are drawn independently, so the same one may come up twice and a run may check fewer than
// three different deals.
constexpr size_t kSamplePerFile = 3;

// A file that cannot be opened gives an empty list rather than an error, so callers have to check
// the size. Binary mode leaves line endings untouched: a carriage return would stay in the line
// and reach the parser.
std::vector<std::string> readLines(const std::string& name) {
    std::ifstream file(std::string(KLONDIKE_ASSETS_DIR) + "/StreamingAssets/" + name, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);)
        lines.push_back(line);
    return lines;
}

// Both bounds are inclusive, and equal bounds demand an exact count, as with the 372 lines of
// "sd". Where greedyWins is set, the sampled deals must also be won by the greedy player.
struct ShippedFile {
    std::string name;
    size_t minLines;
    size_t maxLines;
    bool greedyWins;
};

class ShippedFiles : public testing::TestWithParam<ShippedFile> {};

TEST_P(ShippedFiles, EveryLineNamesAllCardsInColumnGroups) {
    std::vector<std::string> lines = readLines(GetParam().name);
    EXPECT_GE(lines.size(), GetParam().minLines);
    EXPECT_LE(lines.size(), GetParam().maxLines);
    // Compares lines as text; insert reports false in its second part when the line was seen
    // before.
    std::set<std::string> distinct;
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string error;
        EXPECT_TRUE(parseDealLine(lines[i], error)) << "line " << i + 1 << ": " << error;
        EXPECT_TRUE(hasColumnGroups(lines[i])) << "line " << i + 1;
        EXPECT_TRUE(distinct.insert(lines[i]).second) << "line " << i + 1 << " repeats an earlier one";
    }
}

TEST_P(ShippedFiles, ASampleIsWonDrawingThree) {
    std::vector<std::string> lines = readLines(GetParam().name);
    // Stops before a line is picked from an empty list, where no index would be valid.
    ASSERT_FALSE(lines.empty());
    // A new seed each run spreads the sample over the file in time. The trace prints it on
    // failure, so the same lines can be drawn again by putting that seed here.
    uint64_t seed = std::random_device{}();
    SCOPED_TRACE("sample seed " + std::to_string(seed));
    Random random(seed);
    for (size_t k = 0; k < kSamplePerFile; ++k) {
        size_t index = random.below(lines.size());
        std::string error;
        auto deal = parseDealLine(lines[index], error);
        ASSERT_TRUE(deal) << error;
        SolveResult result = solve(*deal, 3);
        ASSERT_EQ(result.verdict, Verdict::Won) << "line " << index + 1;
        // The solver's verdict is not taken on its word: its moves are replayed from the deal, and
        // empty text means that no objection was found.
        EXPECT_EQ(checkSolution(*deal, 3, result.moves), "") << "line " << index + 1;
        if (GetParam().greedyWins) {
            EXPECT_TRUE(greedyPlayerWins(*deal)) << "line " << index + 1;
        }
    }
}

// The file name becomes part of the test name, which GoogleTest limits to letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Deals, ShippedFiles,
                         testing::Values(ShippedFile{"sd", 372, 372, false},
                                         ShippedFile{"ey", 10000, 1000000, false},
                                         ShippedFile{"first", 100, 1000000, true}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace dealgen
