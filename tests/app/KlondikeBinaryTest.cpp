#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Runs the game binary with a shell prefix (environment changes) and arguments, in a temporary
// folder; keeps its exit status and standard error.
class KlondikeBinary : public testing::Test {
protected:
    KlondikeBinary() {
        std::string pattern = (std::filesystem::temp_directory_path() / "klondike-app-XXXXXX").string();
        folder_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~KlondikeBinary() override {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    int Run(const std::string& env, const std::string& args) {
        const std::string command = "cd '" + folder_ + "' && " + env +
                                    " '" KLONDIKE_BINARY_DIR "/klondike' " + args +
                                    " > stdout.txt 2> stderr.txt";
        const int status = std::system(command.c_str());
        std::ifstream err(File("stderr.txt"));
        std::stringstream text;
        text << err.rdbuf();
        stderrText = text.str();
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string File(const std::string& name) const { return folder_ + "/" + name; }
    // Keeps the test's store out of the user's folder.
    std::string Persistent() const { return "--persistent-dir '" + File("persistent") + "'"; }

    std::string folder_;
    std::string stderrText;
};

struct Png {
    int w = 0;
    int h = 0;
    int colours = 0;  // distinct colours among a sample of pixels
};

Png ReadPng(const std::string& path) {
    Png png;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        return png;
    }
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    png.w = s->w;
    png.h = s->h;
    std::set<Uint32> seen;
    for (int y = 0; y < s->h; y += 3) {
        for (int x = 0; x < s->w; x += 3) {
            seen.insert(static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x]);
        }
    }
    png.colours = static_cast<int>(seen.size());
    SDL_FreeSurface(s);
    return png;
}

TEST_F(KlondikeBinary, HeadlessRunWritesTheLastFrameWithoutAnyDisplay) {
    ASSERT_EQ(Run("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER",
                  "--headless --frames 60 --size 360x640 --screenshot out.png " + Persistent()),
              0)
        << stderrText;
    const Png png = ReadPng(File("out.png"));
    EXPECT_EQ(png.w, 360);
    EXPECT_EQ(png.h, 640);
    EXPECT_GT(png.colours, 20) << "a drawn scene, not a blank picture";
    EXPECT_TRUE(std::filesystem::exists(File("persistent/prefs.db")));
}

// A write killed midway leaves its temporary file; the next start clears it away.
TEST_F(KlondikeBinary, AStartRemovesTheTemporaryFilesOfKilledWrites) {
    std::filesystem::create_directories(File("persistent"));
    const std::string stale = File("persistent/platform.json.tmp-Ab12Cd");
    std::ofstream(stale) << "{\"half";
    std::filesystem::last_write_time(stale,
                                     std::filesystem::file_time_type::clock::now() - std::chrono::hours(2));
    ASSERT_EQ(Run("", "--headless --frames 1 " + Persistent()), 0) << stderrText;
    EXPECT_FALSE(std::filesystem::exists(stale));
    EXPECT_TRUE(std::filesystem::exists(File("persistent/prefs.db")));
}

TEST_F(KlondikeBinary, WindowRunStopsAfterItsFramesAndWritesTheScreenshot) {
    ASSERT_EQ(
        Run("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy", "--frames 5 --screenshot win.png " + Persistent()),
        0)
        << stderrText;
    EXPECT_EQ(ReadPng(File("win.png")).w, 540);
}

TEST_F(KlondikeBinary, WithoutADisplayTheWindowModeNamesHeadlessAndFails) {
    EXPECT_EQ(Run("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", "--frames 1 " + Persistent()), 1);
    EXPECT_NE(stderrText.find("--headless"), std::string::npos) << stderrText;
}

TEST_F(KlondikeBinary, BadFlagPrintsTheUsageAndExitsWithTwo) {
    EXPECT_EQ(Run("", "--no-such-flag"), 2);
    EXPECT_NE(stderrText.find("Usage: klondike"), std::string::npos);
    EXPECT_EQ(Run("", "--help"), 0);
}

TEST_F(KlondikeBinary, WhatCannotWorkIsRefusedWithAClearMessageAndTwo) {
    const struct {
        const char* args;
        const char* message;
    } cases[] = {
        {"--headless --lang xx", "--lang needs one of en,"},
        {"--headless --size 16384x16384 --screenshot big.png", "at most 4096"},
        {"--headless --data-dir no/such/folder", "the data folder no/such/folder does not exist"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        EXPECT_EQ(Run("", std::string(c.args) + " " + Persistent()), 2);
        EXPECT_NE(stderrText.find(c.message), std::string::npos) << stderrText;
        EXPECT_FALSE(std::filesystem::exists(File("big.png")));
    }
}

// The seed decides what the game draws at random, here the texts of the reminders it schedules
// once the ad configuration falls back to its defaults.
TEST_F(KlondikeBinary, TheSeedMakesARunRepeatable) {
    const auto texts = [this](int seed, const std::string& name) {
        EXPECT_EQ(Run("", "--headless --seconds 15 --seed " + std::to_string(seed) + " --persistent-dir '" +
                              File(name) + "'"),
                  0)
            << stderrText;
        std::ifstream in(File(name + "/notifications.json"));
        const nlohmann::json kept = nlohmann::json::parse(in, nullptr, false);
        std::vector<std::string> drawn;
        for (const auto& reminder : kept.value("scheduled", nlohmann::json::array())) {
            drawn.push_back(reminder.value("text", ""));
        }
        return drawn;
    };
    const std::vector<std::string> first = texts(7, "a");
    ASSERT_EQ(first.size(), 6u);
    EXPECT_TRUE(texts(7, "b") == first);
    EXPECT_FALSE(texts(8, "c") == first);
}

// A headless game's wall clock runs with its virtual clock: the analytics stamp the end of a demo
// game as long after the start as the game took on the table's clock, however fast the run went.
TEST_F(KlondikeBinary, AHeadlessRunStampsItsEventsOnTheVirtualClock) {
    ASSERT_EQ(Run("", "--headless --autoplay 1 --seed 7 " + Persistent()), 0) << stderrText;
    std::ifstream out(File("stdout.txt"));
    std::stringstream demo;
    demo << out.rdbuf();
    const std::string game = demo.str().substr(0, demo.str().find('\n'));
    const size_t at = game.find("time ");
    ASSERT_NE(at, std::string::npos) << demo.str();
    const int played = std::stoi(game.substr(at + 5, 2)) * 60 + std::stoi(game.substr(at + 8, 2));
    ASSERT_GT(played, 10) << game;

    std::ifstream lines(File("persistent/analytics/gameanalytics.jsonl"));
    long long started = 0;
    long long completed = 0;
    for (std::string line; std::getline(lines, line);) {
        const nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
        if (event.value("type", "") == "init") {
            started = event.value("time", 0LL);
        } else if (event.value("id", "") == "Level_Complete") {
            completed = event.value("time", 0LL);
        }
    }
    ASSERT_TRUE(started > 0 && completed > 0) << "no start or no completed level in the analytics";
    EXPECT_GE(completed - started, played) << game;
}

// A log line with its stamp ("YYYY-MM-DD HH:MM:SS ", after "warning: " too) as seconds since the
// run's first stamp, so that two runs started at different times compare.
std::vector<std::string> LinesFromStart(const std::string& log) {
    const std::regex stamp(R"(^((?:warning: |error: )?)(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d) )");
    std::vector<std::string> lines;
    std::optional<std::time_t> first;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);) {
        std::smatch found;
        if (std::regex_search(line, found, stamp)) {
            std::tm parts{};
            std::istringstream(found[2].str()) >> std::get_time(&parts, "%Y-%m-%d %H:%M:%S");
            const std::time_t at = timegm(&parts);
            first = first.value_or(at);
            line = found[1].str() + "+" + std::to_string(at - *first) + " " + found.suffix().str();
        }
        lines.push_back(line);
    }
    return lines;
}

std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Everything that answers later (the ad network's start-up and loads, the remote configuration)
// answers on the virtual clock: two runs with the same seed log the same lines at the same
// virtual seconds and end on the same picture, however fast each went.
TEST_F(KlondikeBinary, AHeadlessRunRepeatsLineByLine) {
    const auto run = [this](const std::string& name) {
        EXPECT_EQ(Run("", "--headless --seconds 120 --seed 5 --screenshot " + name +
                              ".png --persistent-dir '" + File(name) + "'"),
                  0)
            << stderrText;
        return LinesFromStart(stderrText);
    };
    const std::vector<std::string> first = run("a");
    // The answers came on the virtual clock: the banner one second after its request, as
    // platform.json's load latency says, and not after real seconds, many virtual ones.
    const auto at = [&first](const std::string& text) {
        const auto line = std::find_if(first.begin(), first.end(), [&text](const std::string& l) {
            return l.find(text) != std::string::npos;
        });
        EXPECT_NE(line, first.end()) << "no line with " << text;
        return line == first.end() ? -1 : std::stoi(line->substr(line->find('+') + 1));
    };
    EXPECT_GE(at("remoteConfig config ready"), 0);
    EXPECT_GE(at("ADInterstitial,adAction:Loaded"), 0);
    const int requested = at("ADBanner,adAction:Request");
    const int loaded = at("ADBanner,adAction:Loaded");
    EXPECT_LE(loaded - requested, 2) << "the banner answered after " << loaded - requested << " s";

    const std::vector<std::string> second = run("b");
    for (size_t i = 0; i < std::min(first.size(), second.size()); ++i) {
        ASSERT_EQ(first[i], second[i]) << "line " << i + 1;
    }
    EXPECT_EQ(first.size(), second.size());
    EXPECT_TRUE(FileText(File("a.png")) == FileText(File("b.png"))) << "the last frames differ";
}

TEST_F(KlondikeBinary, ScreenshotThatCannotBeWrittenFails) {
    EXPECT_EQ(Run("", "--headless --frames 1 --screenshot no/such/folder/x.png " + Persistent()), 1);
    EXPECT_NE(stderrText.find("screenshot"), std::string::npos);
}

}  // namespace
