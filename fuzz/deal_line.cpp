// Deal lines of "sd", "ey" and "first": a whole file goes through the line filter, and every line
// it keeps must parse again and deal a full order of 52 cards.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzQuiet.h"
#include "engine/Random.h"
#include "rules/CardSolvableRound.h"
#include "rules/SolvableData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (FuzzQuietLogs(), true);
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> kept;
    rules::SolvableData::AppendRounds(text, "fuzz", kept);
    engine::Random random;
    random.Seed(size);
    for (const std::string& line : kept) {
        const auto round = rules::ParseRoundLine(line);
        FUZZ_CHECK(round.has_value());
        FUZZ_CHECK(rules::IsFullOrder(rules::TranslateLevel(*round, random)));
    }
    return 0;
}
