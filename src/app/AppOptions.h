#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace app {

// What the command line asks for.
struct AppOptions {
    bool help = false;
    bool headless = false;
    // Print the moments of the start (see app/Timings.h).
    bool timings = false;
    std::optional<long> frames;
    std::optional<double> seconds;
    std::string screenshot;
    engine::Vec2 size{540, 960};
    std::optional<engine::Rect> safeArea;  // pixels, x/y from the top-left
    std::string lang;
    std::string dataDir;
    std::string persistentDir;
    std::optional<uint64_t> seed;
    // Games for the demo player to play.
    std::optional<int> autoplay;
};

struct ParsedOptions {
    AppOptions options;
    std::string error;  // empty when the command line was understood
};

// Reads the arguments after the program name. Flags take their value as the next argument or
// after "=" ("--frames 60", "--frames=60").
ParsedOptions ParseOptions(const std::vector<std::string>& args);

std::string Usage();

}  // namespace app
