/*
 * Turns the command line into AppOptions, one flag at a time. ParseOptions handles the flags
 * without a value itself, splits the others into flag and value, and hands these to Apply, which
 * checks the value with the Read helpers and stores it. An error travels back as text, where an
 * empty string means success, and the first one ends the parsing. The usage text is kept here too,
 * beside the checks it describes.
 */
#include "app/AppOptions.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <set>
#include <sstream>

#include "settings/Language.h"

namespace app {
namespace {

// A screen of 4096x4096 already takes 64 MB a frame; far larger ones exhaust the memory.
constexpr double kMaxSide = 4096;

// Accepts the text only when the number takes up all of it: "60" passes, while "60x", "+60", " 60"
// and the empty string fail. A value too large for T fails through ec, and an unsigned T refuses a
// minus sign.
template <typename T>
bool ReadInteger(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// The finite check is needed because strtod reads "inf" and "nan" as numbers and turns "1e999"
// into infinity. `out` may be overwritten even when the result is false.
bool ReadNumber(const std::string& text, double& out) {
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size() && std::isfinite(out);
}

// Numbers separated by `separator`, exactly `count` of them.
bool ReadList(const std::string& text, char separator, size_t count, std::vector<double>& out) {
    std::stringstream in(text);
    std::string part;
    out.clear();
    while (std::getline(in, part, separator)) {
        double v = 0;
        if (!ReadNumber(part, v)) {
            return false;
        }
        out.push_back(v);
    }
    // getline yields no empty part after a final separator, so "540x960x" would count as two
    // numbers without the last test. Empty text gives no parts and fails on the count, before
    // back() could be called on it.
    return out.size() == count && text.back() != separator;
}

// Returns the message for a bad value, or an empty string once the value is stored. An option is
// written only after its checks pass, so a refused value leaves the previous one in place.
std::string Apply(AppOptions& o, const std::string& flag, const std::string& value) {
    std::vector<double> numbers;
    if (flag == "--frames") {
        long frames = 0;
        if (!ReadInteger(value, frames) || frames < 1) {
            return "--frames needs a whole number of frames, at least 1";
        }
        o.frames = frames;
    } else if (flag == "--seconds") {
        double seconds = 0;
        if (!ReadNumber(value, seconds) || seconds <= 0) {
            return "--seconds needs a number of seconds above 0";
        }
        o.seconds = seconds;
    } else if (flag == "--screenshot") {
        o.screenshot = value;
    } else if (flag == "--size") {
        // ReadList has to come first: the later tests index `numbers`, which holds two entries
        // only when it succeeded. The floor comparison refuses fractions such as 540.5x960.
        if (!ReadList(value, 'x', 2, numbers) || numbers[0] < 1 || numbers[1] < 1 || numbers[0] > kMaxSide ||
            numbers[1] > kMaxSide || numbers[0] != std::floor(numbers[0]) ||
            numbers[1] != std::floor(numbers[1])) {
            return "--size needs WIDTHxHEIGHT in whole pixels, at most 4096 each, such as 540x960";
        }
        o.size = {static_cast<float>(numbers[0]), static_cast<float>(numbers[1])};
    } else if (flag == "--safe-area") {
        // Only the width and height have to be positive; an area may begin at 0, as in
        // 0,40,540,880.
        if (!ReadList(value, ',', 4, numbers) || numbers[2] <= 0 || numbers[3] <= 0) {
            return "--safe-area needs x,y,width,height in pixels, such as 0,40,540,880";
        }
        o.safeArea = engine::Rect{static_cast<float>(numbers[0]), static_cast<float>(numbers[1]),
                                  static_cast<float>(numbers[2]), static_cast<float>(numbers[3])};
    } else if (flag == "--lang") {
        if (!settings::LanguageFromCode(value)) {
            return "--lang needs one of en, zh-CN, zh-TW, fr, de, ko, pt, ru, es, ja, id";
        }
        o.lang = value;
    } else if (flag == "--data-dir") {
        o.dataDir = value;
    } else if (flag == "--persistent-dir") {
        o.persistentDir = value;
    } else if (flag == "--seed") {
        uint64_t seed = 0;
        if (!ReadInteger(value, seed)) {
            return "--seed needs a whole number";
        }
        o.seed = seed;
    } else if (flag == "--autoplay") {
        int games = 0;
        if (!ReadInteger(value, games) || games < 1) {
            return "--autoplay needs a whole number of games, at least 1";
        }
        o.autoplay = games;
    } else {
        return "unknown flag " + flag;
    }
    return {};
}

}  // namespace

// A flag given twice keeps its last value. After an error, `options` still holds what the earlier
// flags set, so the caller has to look at `error` first.
ParsedOptions ParseOptions(const std::vector<std::string>& args) {
    // This set and the branches of Apply have to name the same flags: one missing here is refused
    // as unknown before Apply sees it.
    static const std::set<std::string> kValueFlags = {
        "--frames", "--seconds",  "--screenshot",     "--size", "--safe-area",
        "--lang",   "--data-dir", "--persistent-dir", "--seed", "--autoplay"};
    ParsedOptions parsed;
    AppOptions& o = parsed.options;
    for (size_t i = 0; i < args.size() && parsed.error.empty(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            // Parsing goes on after the help flag, so a bad flag behind it still sets the error.
            o.help = true;
            continue;
        }
        if (arg == "--headless") {
            o.headless = true;
            continue;
        }
        if (arg == "--timings") {
            o.timings = true;
            continue;
        }
        // Only the first "=" splits, so "--screenshot=a=b.png" gives the file a=b.png. Without
        // one, substr up to npos keeps the whole argument as the flag.
        const size_t eq = arg.find('=');
        const std::string flag = arg.substr(0, eq);
        if (!kValueFlags.count(flag)) {
            parsed.error = "unknown flag " + arg;
            break;
        }
        std::string value;
        if (eq != std::string::npos) {
            value = arg.substr(eq + 1);
        } else if (i + 1 < args.size()) {
            // Advancing `i` consumes the value, so the loop does not read it again as a flag.
            value = args[++i];
        }
        // An empty value means either "--lang=" or a flag at the very end of the line. Both stop
        // here, so Apply is not called with empty text.
        parsed.error = value.empty() ? flag + " needs a value" : Apply(o, flag, value);
    }
    return parsed;
}

// The limits, defaults and language codes are written out by hand in this text, so a change to
// kMaxSide, the default size or the accepted values has to be repeated here.
std::string Usage() {
    return R"(Usage: klondike [FLAGS]

Klondike Solitaire in a portrait window, or headless on a virtual clock.

  --help                 this text
  --headless             no window: run the same loop on a virtual clock (60 frames of 1/60 s
                         unless --frames or --seconds says otherwise); no sound
  --frames N             stop after N frames
  --seconds S            stop after S seconds (virtual seconds when headless)
  --screenshot FILE.png  after the last frame, draw it with the software renderer into FILE.png
                         (works without a display, in both modes)
  --size WxH             window or screen size in pixels, at most 4096x4096 (default 540x960)
  --safe-area x,y,w,h    the part of the screen clear of notches and bars, in pixels from the
                         top-left (default: the whole screen)
  --lang CODE            the device language the game finds on its first start: en, zh-CN, zh-TW,
                         fr, de, ko, pt, ru, es, ja or id (default: from LC_ALL, LC_MESSAGES, LANG)
  --data-dir DIR         the read-only data folder (deal files, Sound/, bg/)
  --persistent-dir DIR   where the game keeps its data (default $XDG_DATA_HOME/klondike, or
                         ~/.local/share/klondike)
  --seed N               seed of the random source, for repeatable runs
  --timings              print when the window came, when its first frame was shown, when the
                         loading ended and when the game screen was first drawn (for benchmarks)
  --autoplay N           the demo: plays N games through the input layer (taps and drags at the
                         cards), one line per game and a summary; headless on the virtual clock,
                         or in the window at a pace to watch

With both --frames and --seconds, the first limit reached stops the run.

Keys in the window (each does what its button does):
  Escape                 back: closes the top dialog, or asks whether to quit
  Ctrl+Z, Backspace      undo
  H                      hint
  N                      new game
  Space, D               draw from the stock, or turn the waste back when the stock is empty
  A                      auto-complete, while its button shows
  F11                    full screen on and off
)";
}

}  // namespace app
