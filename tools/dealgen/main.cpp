// dealgen: solves Klondike deals with every card known, and writes and checks the deal files.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "dealgen/DealGenerator.h"
#include "dealgen/LevelSearch.h"
#include "solver/DealLine.h"
#include "solver/GameTable.h"
#include "solver/Random.h"
#include "solver/Solver.h"

namespace {

using namespace dealgen;
using namespace solver;

// Each command of the tool is a run function that reads its options, does its work and returns the
// exit status. The command line is parsed once into an Options value, and the helpers below turn
// its raw text into numbers, strings and solver limits only when a command asks for them. Results
// go to standard output, while progress, statistics and complaints go to standard error, so the
// output can be piped. Status 2 marks bad usage or an unreadable deal line in solve; status 1
// marks a run that started but failed.
constexpr int kUsageError = 2;

const char* const kUsage =
    "usage:\n"
    "  dealgen solve --draw 1|3 [--limit NODES] [--time-limit MS] [--table-slots N] [--moves]\n"
    "                [--exhaustive|--settled|--settled-relaxed|--beam|--levels]\n"
    "                [--level-limit TABLES]\n"
    "                (deal lines on stdin; --exhaustive: the slow single-move search only;\n"
    "                 --settled, --settled-relaxed: the settled search of the game or of the\n"
    "                 relaxed game only; --beam: the beam search only, for wins; --levels: the\n"
    "                 checking search apart from the solver, level by level, --limit counting\n"
    "                 tables and --level-limit the tables of two levels held at once)\n"
    "  dealgen generate --kind ey|first|sd --count N --seed S --out FILE [--limit NODES]\n"
    "  dealgen verify FILE --draw 1|3 [--sample K] [--seed S] [--limit NODES]\n"
    "  dealgen deal --count N --seed S   (random deal lines)\n";

// The options that take the next argument as their value, named without the dashes. All the
// commands share this set, so an option that belongs to another command is accepted and simply not
// read.
const std::set<std::string> kValueOptions = {"draw", "limit", "time-limit", "table-slots", "level-limit",
                                             "kind", "count", "seed",       "out",         "sample"};

// Values in `named` stay as raw text until number() or string() looks them up, so a malformed
// number is reported only by a command that reads it. A repeated option keeps its last value.
struct Options {
    std::vector<std::string> positional;
    std::map<std::string, std::string> named;
    bool moves = false;
    bool exhaustive = false;
    bool settled = false;
    bool relaxed = false;
    bool beam = false;
    bool levels = false;
};

// The noreturn mark lets callers go on as if the check had passed, and lets main end in this call
// without a return value.
[[noreturn]] void usageError(const std::string& message) {
    std::cerr << "dealgen: " << message << "\n" << kUsage;
    std::exit(kUsageError);
}

Options parseOptions(int argc, char** argv) {
    Options options;
    // argv[0] is the program and argv[1] the command, so the options start at 2.
    for (int i = 2; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--moves") {
            options.moves = true;
        } else if (arg == "--exhaustive") {
            options.exhaustive = true;
        } else if (arg == "--settled" || arg == "--settled-relaxed") {
            options.settled = true;
            // Assigned rather than only set, so when both settled options are given the last one
            // decides.
            options.relaxed = arg == "--settled-relaxed";
        } else if (arg == "--beam") {
            options.beam = true;
        } else if (arg == "--levels") {
            options.levels = true;
        } else if (arg.rfind("--", 0) == 0) {
            if (i + 1 >= argc)
                usageError("missing value for " + arg);
            // A misspelt or unknown option would otherwise be dropped without a word.
            if (!kValueOptions.contains(arg.substr(2)))
                usageError("unknown option " + arg);
            // The next argument is taken whatever it looks like: in "--limit --moves" the text
            // "--moves" becomes the limit, and number() then refuses it.
            options.named[arg.substr(2)] = argv[++i];
        } else {
            options.positional.push_back(arg);
        }
    }
    return options;
}

// An absent option yields the fallback; passing nullopt as the fallback makes the option required.
uint64_t number(const Options& options, const std::string& name, std::optional<uint64_t> fallback) {
    auto it = options.named.find(name);
    if (it == options.named.end()) {
        if (!fallback)
            usageError("--" + name + " is required");
        return *fallback;
    }
    const std::string& text = it->second;
    // stoull alone would be too lenient: it reads "12abc" as 12 and wraps "-1" round to a huge
    // value. Only plain digits get through to it.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) {
        usageError("--" + name + " needs a non-negative integer, got '" + text + "'");
    }
    return std::stoull(text);
}

int drawCount(const Options& options) {
    uint64_t draw = number(options, "draw", std::nullopt);
    if (draw != 1 && draw != 3)
        usageError("--draw must be 1 or 3");
    return static_cast<int>(draw);
}

// Starts from the defaults of SolveLimits, so an option left out keeps the value declared there; a
// time limit of 0 means none.
SolveLimits limits(const Options& options) {
    SolveLimits limits;
    limits.maxNodes = number(options, "limit", limits.maxNodes);
    limits.maxMilliseconds = static_cast<double>(number(options, "time-limit", 0));
    limits.maxTableSlots = number(options, "table-slots", limits.maxTableSlots);
    // The tables index by masking the key, so their sizes are powers of two.
    if (limits.maxTableSlots == 0 || (limits.maxTableSlots & (limits.maxTableSlots - 1)) != 0)
        usageError("--table-slots must be a power of two");
    return limits;
}

std::string string(const Options& options, const std::string& name) {
    auto it = options.named.find(name);
    if (it == options.named.end())
        usageError("--" + name + " is required");
    return it->second;
}

// Prints one line per deal: verdict, number of moves, nodes, milliseconds and what decided it. The
// moves follow on the same line only when asked for, but their number is always given.
void printResult(const SolveResult& result, bool withMoves) {
    std::printf("%s %zu %llu %.2f %s", toString(result.verdict), result.moves.size(),
                static_cast<unsigned long long>(result.nodes), result.milliseconds, result.decidedBy);
    if (withMoves) {
        for (const GameMove& move : result.moves)
            std::printf(" %s", toString(move).c_str());
    }
    std::printf("\n");
}

// The checking search apart from the solver; each level searched through is told on standard
// error, since a large deal takes a while.
SolveResult solveByLevels(const Deal& deal, int draw, const Options& options) {
    uint64_t maxTables = number(options, "limit", 1'000'000'000);
    uint64_t maxLevelTables = number(options, "level-limit", 60'000'000);
    LevelSearchResult levels =
        searchByLevels(dealtPosition(deal, draw), maxTables, maxLevelTables, [](int level, uint64_t tables) {
            std::fprintf(stderr, "level %d: %llu tables\n", level, static_cast<unsigned long long>(tables));
        });
    // Repacks the level search's answer so that printResult can serve both kinds of search. Tables
    // stand in the nodes column, and `moves` stays empty, so even a won deal shows 0 moves.
    SolveResult result;
    result.verdict = levels.verdict;
    result.nodes = levels.tables;
    result.milliseconds = levels.milliseconds;
    result.decidedBy = levels.verdict == Verdict::Unknown ? "-" : "levels";
    std::fprintf(stderr, "widest level: %llu tables\n", static_cast<unsigned long long>(levels.widestLevel));
    return result;
}

// Answers each input line with one output line, in order, so the results can be matched to the
// deals by position. The exception is a solution the checker refuses, which ends the run at once
// with status 1.
int runSolve(const Options& options) {
    int draw = drawCount(options);
    SolveLimits solveLimits = limits(options);
    int status = 0;
    std::string line;
    for (size_t number = 1; std::getline(std::cin, line); ++number) {
        std::string error;
        std::optional<Deal> deal = parseDealLine(line, error);
        if (!deal) {
            std::cerr << "dealgen: line " << number << ": " << error << "\n";
            // Holds the place of the unreadable deal in the output. The remaining lines are still
            // solved, and the status of 2 is returned at the end.
            std::printf("error\n");
            status = kUsageError;
            continue;
        }
        // Taken before the other searches, so --levels wins over their flags. It has no move list
        // to hand to checkSolution.
        if (options.levels) {
            printResult(solveByLevels(*deal, draw, options), false);
            std::fflush(stdout);
            continue;
        }
        // If several search flags are given, the first in this chain wins: exhaustive, then
        // settled, then beam; solve() runs when there are none.
        SolveResult result = options.exhaustive ? solveExhaustively(*deal, draw, solveLimits)
                             : options.settled  ? solveSettled(*deal, draw, solveLimits, options.relaxed)
                             : options.beam     ? solveByBeam(*deal, draw, solveLimits)
                                                : solve(*deal, draw, solveLimits);
        if (result.verdict == Verdict::Won) {
            // A win is believed only after its moves have been checked against the deal; an empty
            // string means no fault was found.
            std::string fault = checkSolution(*deal, draw, result.moves);
            if (!fault.empty()) {
                std::cerr << "dealgen: line " << number << ": solution refused by the checker: " << fault
                          << "\n";
                return 1;
            }
        }
        printResult(result, options.moves);
        // Output to a pipe or file is normally buffered in blocks; flushing lets a reader see each
        // result as soon as its deal is done.
        std::fflush(stdout);
    }
    return status;
}

int runGenerate(const Options& options) {
    std::optional<DealKind> kind = parseDealKind(string(options, "kind"));
    if (!kind)
        usageError("--kind must be ey, first or sd");
    size_t count = number(options, "count", std::nullopt);
    uint64_t seed = number(options, "seed", std::nullopt);
    std::string out = string(options, "out");
    SolveLimits solveLimits;
    // Only the node limit can be set here; the other limits keep their defaults.
    solveLimits.maxNodes = number(options, "limit", 2'000'000);

    GenerationStats stats;
    std::vector<std::string> lines =
        generateDeals(*kind, count, seed, solveLimits, stats, [count](const GenerationStats& s) {
            // Reports at every hundredth accepted deal and at the last one. The carriage return
            // makes each report overwrite the one before.
            if (s.accepted % 100 == 0 || s.accepted == count) {
                std::fprintf(stderr, "\r%llu/%zu accepted, %llu tried",
                             static_cast<unsigned long long>(s.accepted), count,
                             static_cast<unsigned long long>(s.tried));
            }
        });
    // The leading newline leaves the progress line standing. The ratio divides by at least 1, so a
    // run that accepted nothing does not divide by zero: 1200 tried for 400 accepted prints 3.000.
    std::fprintf(
        stderr,
        "\naccepted %llu of %llu tried (%.3f tried per accepted): lost %llu, unknown %llu, "
        "greedy failed %llu, checker refused %llu\n",
        static_cast<unsigned long long>(stats.accepted), static_cast<unsigned long long>(stats.tried),
        static_cast<double>(stats.tried) / static_cast<double>(std::max<uint64_t>(stats.accepted, 1)),
        static_cast<unsigned long long>(stats.lost), static_cast<unsigned long long>(stats.unknown),
        static_cast<unsigned long long>(stats.rejectedByGreedy),
        static_cast<unsigned long long>(stats.checkFailed));
    // A single solution refused by the checker stops the run before anything is written, so an
    // existing target file stays as it was.
    if (stats.checkFailed > 0)
        return 1;

    // Written beside the target first, so a failed run never leaves half a file.
    std::string temporary = out + ".part";
    {
        // Binary mode keeps each line end a single '\n' on every platform. The enclosing block
        // closes the file before it is renamed.
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        for (const std::string& line : lines)
            file << line << '\n';
        // Flushing here brings out write errors, such as a full disk, while the target is still
        // untouched; the destructor would swallow them.
        if (!file.flush()) {
            std::cerr << "dealgen: cannot write " << temporary << "\n";
            return 1;
        }
    }
    if (std::rename(temporary.c_str(), out.c_str()) != 0) {
        std::cerr << "dealgen: cannot rename " << temporary << " to " << out << "\n";
        return 1;
    }
    return 0;
}

// Works in two passes: first every line is read and checked for form, then the deals that passed
// are solved, all of them or a sample. Faults of both passes are counted together, and any fault
// makes the status 1.
int runVerify(const Options& options) {
    if (options.positional.size() != 1)
        usageError("verify takes one file");
    int draw = drawCount(options);
    std::ifstream file(options.positional[0], std::ios::binary);
    if (!file) {
        std::cerr << "dealgen: cannot read " << options.positional[0] << "\n";
        return 1;
    }
    std::vector<Deal> deals;
    int faults = 0;
    std::string line;
    for (size_t number = 1; std::getline(file, line); ++number) {
        std::string error;
        std::optional<Deal> deal = parseDealLine(line, error);
        // A line can parse as a deal and still be refused for its layout, so `error` is tested
        // below as well as `deal`.
        if (deal && !hasColumnGroups(line))
            error = "not laid out as seven column groups and the stock";
        if (!deal || !error.empty()) {
            std::cerr << "dealgen: line " << number << ": " << error << "\n";
            ++faults;
            continue;
        }
        deals.push_back(*deal);
    }
    size_t sample = number(options, "sample", deals.size());
    // The default seed is fixed, so repeated runs with the same options start the generator alike.
    Random random(number(options, "seed", 1));
    SolveLimits solveLimits = limits(options);
    size_t won = 0;
    for (size_t k = 0; k < sample && k < deals.size(); ++k) {
        // A sample at least as large as the file takes each deal once, in order. A smaller one
        // picks at random and may pick a deal twice: with 1000 deals, --sample 50 makes 50 picks,
        // while --sample 2000 solves all 1000.
        size_t index = sample >= deals.size() ? k : random.below(deals.size());
        SolveResult result = solve(deals[index], draw, solveLimits);
        // Anything but a win is a fault, Unknown included, so a limit set too low can fail a file
        // whose deals can all be won.
        std::string fault = result.verdict == Verdict::Won
                                ? checkSolution(deals[index], draw, result.moves)
                                : std::string("solver says ") + toString(result.verdict);
        if (!fault.empty()) {
            std::cerr << "dealgen: line " << index + 1 << ": " << fault << "\n";
            ++faults;
        } else {
            ++won;
        }
    }
    // The first number counts the deals that passed the form check, not the lines read.
    std::printf("%zu lines, %zu solved and checked, %d faults\n", deals.size(), won, faults);
    return faults == 0 ? 0 : 1;
}

int runDeal(const Options& options) {
    size_t count = number(options, "count", std::nullopt);
    // One generator runs on through all the deals; creating it anew inside the loop would start
    // each deal from the same seed.
    Random random(number(options, "seed", std::nullopt));
    for (size_t k = 0; k < count; ++k)
        std::printf("%s\n", formatDealLine(randomDeal(random)).c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2)
        usageError("missing command");
    std::string command = argv[1];
    // Options are parsed before the command is looked at, so a bad option is reported ahead of an
    // unknown command.
    Options options = parseOptions(argc, argv);
    if (command == "solve")
        return runSolve(options);
    if (command == "generate")
        return runGenerate(options);
    if (command == "verify")
        return runVerify(options);
    if (command == "deal")
        return runDeal(options);
    usageError("unknown command '" + command + "'");
}
