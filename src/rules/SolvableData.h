#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/Singleton.h"
#include "engine/Task.h"
#include "rules/CardSolvableRound.h"

namespace rules {

// The deal lists: winnable rounds ("ey"), rounds for the first games ("first") and the daily
// rounds ("sd"), read from the read-only data folder when the holder starts. Lines that do not
// describe a deal are left out with a log line, so every kept line can be dealt.
class SolvableData : public data::Singleton<SolvableData> {
public:
    void Start() override;

    // Nothing while the list is empty.
    std::optional<CardSolvableRound> GetRandomtRound();
    std::optional<CardSolvableRound> GetFirstRandomRound();
    int GetFirstRoundIndex();
    std::optional<CardSolvableRound> GetDailyRound(int index);

    // Appends the dealable lines of `text` to `list`; `source` names the file in log lines.
    static void AppendRounds(const std::string& text, const std::string& source,
                             std::vector<std::string>& list);

    std::vector<std::string> roundList;
    std::vector<std::string> firstRoundList;
    std::vector<std::string> dailyRoundList;
    std::vector<int> playedFirstRoundIds;
    bool loaded = false;

private:
    engine::Task LoadRounds();
    engine::Task ReadRounds(std::string file, std::vector<std::string>* list, bool needBytes);
    static std::optional<CardSolvableRound> Parse(const std::vector<std::string>& list, int index,
                                                  bool isEasy);
};

}  // namespace rules
