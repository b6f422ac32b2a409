/*
 * Turns the saved statistics into pairs of element name and display text. StatisticsTexts fills
 * one Column per group and Add writes its eight rows, joining the group's prefix to the row name.
 * The names must match the elements of the statistics template, which are looked up by them.
 */
#include "dialogs/StatisticsTexts.h"

#include <cmath>

#include "game/GameNumbers.h"

namespace dialogs {
namespace {

// 999 moves, 3599 seconds and a score of 0 stand for "no best yet".
constexpr int kNoBestMoves = 999;
constexpr int kNoBestTime = 3599;

// Filled by position from the save below. Most fields are ints, so a swapped pair would still
// compile and show under the wrong heading; keep the order in step with the three initialisers.
struct Column {
    int played, won, streak;
    double ratio;
    int moves, time, score, cumulative;
};

void Add(std::vector<std::pair<std::string, std::string>>& out, const std::string& prefix, const Column& c) {
    out.emplace_back(prefix + "GamePlayed", std::to_string(c.played));
    out.emplace_back(prefix + "GameWon", std::to_string(c.won));
    out.emplace_back(prefix + "WinStreak", std::to_string(c.streak));
    // The ratio is a fraction, rounded to a whole percentage: 0.456 becomes 45.6 and shows as 46%.
    out.emplace_back(prefix + "WinRatio", std::to_string(std::lround(c.ratio * 100)) + "%");
    // Only the exact placeholder value gives dashes; 998 moves would be shown as a number.
    out.emplace_back(prefix + "BestMoves", c.moves == kNoBestMoves ? "---" : std::to_string(c.moves));
    out.emplace_back(prefix + "BestTime", c.time == kNoBestTime ? "--:--" : game::ClockText(c.time));
    out.emplace_back(prefix + "BestScore", c.score == 0 ? "---" : std::to_string(c.score));
    out.emplace_back(prefix + "CumulativeScore", std::to_string(c.cumulative));
}

}  // namespace

std::vector<std::pair<std::string, std::string>> StatisticsTexts(const data::DataStatisticsSave& s) {
    std::vector<std::pair<std::string, std::string>> out;
    Add(out, "All",
        {s.Allplaytimes, s.Allwintimes, s.AllwinSteaktimes, s.Allwinratio, s.Allbestmoves, s.Allbesttimes,
         s.Allbestscore, s.Allcumulativescore});
    Add(out, "Mode1",
        {s.Mode1playtimes, s.Mode1wintimes, s.Mode1winSteaktimes, s.Mode1winratio, s.Mode1bestmoves,
         s.Mode1besttimes, s.Mode1bestscore, s.Mode1cumulativescore});
    Add(out, "Mode2",
        {s.Mode2playtimes, s.Mode2wintimes, s.Mode2winSteaktimes, s.Mode2winratio, s.Mode2bestmoves,
         s.Mode2besttimes, s.Mode2bestscore, s.Mode2cumulativescore});
    return out;
}

}  // namespace dialogs
