/*
 * Loads three deal lists in the background and hands out rounds from them. Start runs one task
 * that reads the files in turn, each on a worker thread polled once per frame, and sets loaded
 * after the last. AppendRounds keeps the raw text of lines that parse to a full deck, and the
 * getters parse the chosen line again through Parse. A getter finds its list empty until that file
 * has been read.
 */
#include "rules/SolvableData.h"

#include <chrono>
#include <fstream>
#include <future>
#include <sstream>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "rules/Define.h"
#include "util/VexaLog.h"

namespace rules {
namespace {

constexpr int kFirstRoundDraws = 11;

// Runs on the worker thread, so it touches nothing shared. A file that cannot be opened gives an
// empty string.
std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

void SolvableData::Start() {
    node()->StartTask(LoadRounds());
}

engine::Task SolvableData::LoadRounds() {
    co_await ReadRounds("sd", &dailyRoundList, true);
    co_await ReadRounds("ey", &roundList, false);
    co_await ReadRounds("first", &firstRoundList, false);
    // Set even if a file was empty: it says that reading has ended, not that there are rounds.
    loaded = true;
}

engine::Task SolvableData::ReadRounds(std::string file, std::vector<std::string>* list, bool needBytes) {
    const std::string path = engine::GetResources().DataPath(file);
    // The async policy is needed: a deferred task never reports ready to wait_for, so the loop
    // below would not end.
    std::future<std::string> read = std::async(std::launch::async, ReadWholeFile, path);
    // On a virtual clock the frames a read takes would depend on the machine's speed, and the
    // first deal waits for the lists: a run there waits for the file instead, so it repeats.
    engine::Engine* running = engine::Engine::Current();
    if (running && running->platform().ClockIsVirtual()) {
        read.wait();
    }
    while (read.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        co_await engine::NextFrame();
    }
    const std::string text = read.get();
    if (needBytes && text.empty()) {
        co_return;
    }
    AppendRounds(text, file, *list);
}

void SolvableData::AppendRounds(const std::string& text, const std::string& source,
                                std::vector<std::string>& list) {
    std::stringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line, '\n')) {
        // Blank lines count too, so the logged number matches the file.
        ++number;
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.empty()) {
            continue;
        }
        std::string error;
        const std::optional<CardSolvableRound> round = ParseRoundLine(line, &error);
        // A line of fewer cards would be dealt as a random game counted as a winnable one.
        if (round && round->CardCount() != kCardCount) {
            error = "names " + std::to_string(round->CardCount()) + " of the 52 cards";
        }
        if (!round || round->CardCount() != kCardCount) {
            engine::LogWarning("deal file " + source + " line " + std::to_string(number) +
                               " skipped: " + error);
            continue;
        }
        list.push_back(line);
    }
}

// The index is not checked here; callers keep it within the list.
std::optional<CardSolvableRound> SolvableData::Parse(const std::vector<std::string>& list, int index,
                                                     bool isEasy) {
    std::optional<CardSolvableRound> round = ParseRoundLine(list[index]);
    if (round) {
        round->index = index;
        round->isEasy = isEasy;
    }
    return round;
}

std::optional<CardSolvableRound> SolvableData::GetRandomtRound() {
    if (roundList.empty()) {
        return std::nullopt;
    }
    const int index = engine::GetRandom().Range(0, static_cast<int>(roundList.size()));
    util::VexaLog::Debug("GetRandomtRound : " + std::to_string(index));
    return Parse(roundList, index, false);
}

std::optional<CardSolvableRound> SolvableData::GetFirstRandomRound() {
    if (firstRoundList.empty()) {
        return std::nullopt;
    }
    if (playedFirstRoundIds.size() >= firstRoundList.size()) {
        playedFirstRoundIds.clear();
    }
    const int index = GetFirstRoundIndex();
    util::VexaLog::Debug("GetFirstRandomRound : " + std::to_string(index));
    return Parse(firstRoundList, index, true);
}

// Draws up to 11 times for an index not yet played and keeps the last draw even if it repeats.
// With 9 of 10 rounds played, all draws miss in about 31% of calls (0.9 to the 11th power). The
// list must not be empty.
int SolvableData::GetFirstRoundIndex() {
    if (playedFirstRoundIds.size() >= firstRoundList.size()) {
        playedFirstRoundIds.clear();
    }
    const int count = static_cast<int>(firstRoundList.size());
    int index = 0;
    for (int draw = 0; draw < kFirstRoundDraws; ++draw) {
        index = engine::GetRandom().Range(0, count);
        if (std::find(playedFirstRoundIds.begin(), playedFirstRoundIds.end(), index) ==
            playedFirstRoundIds.end()) {
            break;
        }
    }
    playedFirstRoundIds.push_back(index);
    return index;
}

std::optional<CardSolvableRound> SolvableData::GetDailyRound(int index) {
    if (dailyRoundList.empty()) {
        return std::nullopt;
    }
    const int count = static_cast<int>(dailyRoundList.size());
    if (index >= count || index < 0) {
        // C++ remainders keep the sign, hence the second modulo: with 30 rounds, -1 gives -1 and
        // then 29, while 65 gives 5.
        index = ((index % count) + count) % count;
    }
    util::VexaLog::Debug("GetDailyRound : " + std::to_string(index));
    return Parse(dailyRoundList, index, false);
}

}  // namespace rules
