#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "data/DataGamePlayingSave.h"
#include "data/GameSaveData.h"
#include "support/TestEnv.h"

namespace {

// The real window on a virtual X display: the game is started as a player would start it,
// the new-game button, the dialog's play button and then the stock are clicked through the window system, and
// the card drawn is found in the store the game saved after the move. The test follows the
// game's timing lines rather than fixed waits, so a loaded machine only makes it slower.
class WindowTest : public TestEnv {
protected:
    ~WindowTest() override {
        if (game_ > 0) {
            ::kill(game_, SIGKILL);
            ::waitpid(game_, nullptr, 0);
        }
        if (xvfb_ > 0) {
            ::kill(xvfb_, SIGTERM);
            ::waitpid(xvfb_, nullptr, 0);
        }
    }

    // Starts Xvfb on a free display and answers its name (":N"), or "" when it cannot start. Two
    // servers starting at once can pick the same free number, and the later one then exits.
    std::string StartDisplay() {
        for (int attempt = 0; attempt < 5; ++attempt) {
            if (std::string display = TryStartDisplay(); !display.empty()) {
                return display;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        return "";
    }

    std::string TryStartDisplay() {
        int fds[2];
        if (::pipe(fds) != 0) {
            return "";
        }
        xvfb_ = ::fork();
        if (xvfb_ == 0) {
            ::close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "800x1100x24", "-nolisten",
                     "tcp", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        char number[32] = {};
        const ssize_t got = ::read(fds[0], number, sizeof number - 1);
        ::close(fds[0]);
        const std::string display = got > 0 ? std::string(number, static_cast<size_t>(got)) : "";
        const std::string digits = display.substr(0, display.find('\n'));
        // In a race the losing server may still print the number it wanted: the display must be
        // ours, alive and of our screen's size.
        if (digits.empty() || ::waitpid(xvfb_, nullptr, WNOHANG) != 0 ||
            XDoTool(":" + digits, "getdisplaygeometry").rfind("800 1100", 0) != 0) {
            ::kill(xvfb_, SIGTERM);
            ::waitpid(xvfb_, nullptr, 0);
            xvfb_ = 0;
            return "";
        }
        return ":" + digits;
    }

    // Starts the game on the display with its timings in a file and its errors in another; the
    // game quits when it is sent SIGTERM (the window system's quit) or after three minutes.
    void StartGame(const std::string& display) {
        game_ = ::fork();
        if (game_ == 0) {
            std::FILE* out = std::fopen(File("timings.txt").c_str(), "w");
            std::FILE* errors = std::fopen(File("errors.txt").c_str(), "w");
            if (!out || !errors) {
                ::_exit(127);
            }
            ::dup2(::fileno(out), STDOUT_FILENO);
            ::dup2(::fileno(errors), STDERR_FILENO);
            ::setenv("DISPLAY", display.c_str(), 1);
            ::unsetenv("SDL_VIDEODRIVER");
            ::setenv("SDL_AUDIODRIVER", "dummy", 1);
            // A real display loads libdbus and the X libraries, whose allocations at exit
            // LeakSanitizer reports in sanitizer builds; they are not the game's.
            ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
            const std::string binary = std::string(KLONDIKE_BINARY_DIR) + "/klondike";
            const std::string persistent = File("");
            const std::string shot = File("window.png");
            ::execl(binary.c_str(), binary.c_str(), "--size", "540x960", "--seconds", "180", "--timings",
                    "--screenshot", shot.c_str(), "--persistent-dir", persistent.c_str(),
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
    }

    // Waits until the game has printed the timing line of `event`; false when it ends first.
    bool WaitForTiming(const std::string& event) {
        while (::waitpid(game_, nullptr, WNOHANG) == 0) {
            std::ifstream in(File("timings.txt"));
            for (std::string line; std::getline(in, line);) {
                if (line.rfind("timing " + event + " ", 0) == 0) {
                    return true;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        game_ = 0;
        return false;
    }

    // Waits, up to `seconds`, for the game to end; its exit status, or -1 while it still runs.
    int WaitForExit(int seconds) {
        for (int tick = 0; tick < seconds * 20; ++tick) {
            int status = 0;
            if (::waitpid(game_, &status, WNOHANG) == game_) {
                game_ = 0;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return -1;
    }

    // Checks `done` every 50 ms while the game runs, for up to a minute; whether it came true.
    bool WaitUntil(const std::function<bool()>& done) {
        for (int tick = 0; tick < 60 * 20 && ::waitpid(game_, nullptr, WNOHANG) == 0; ++tick) {
            if (done()) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

    // The window's pixels as the X server dumps them; "" when the dump fails.
    static std::string Shot(const std::string& display, const std::string& window) {
        const std::string command =
            "DISPLAY=" + display + " timeout 10 xwd -silent -id " + window + " 2>/dev/null";
        std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
        std::string out;
        char buffer[65536];
        for (size_t got = 0; pipe && (got = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0;) {
            out.append(buffer, got);
        }
        return out;
    }

    // Waits until the window shows something other than `before` and has stopped moving (the
    // same pixels in four dumps in a row); the pixels it came to rest on.
    std::string WaitForStillWindow(const std::string& display, const std::string& window,
                                   const std::string& before = "") {
        std::string last;
        int same = 0;
        const bool still = WaitUntil([&] {
            const std::string now = Shot(display, window);
            same = !now.empty() && now != before && now == last ? same + 1 : 0;
            last = now;
            return same >= 3;
        });
        return still ? last : "";
    }

    // The game in progress as the game last saved it.
    std::optional<data::DataGamePlayingSave> Saved() {
        ReopenStore();
        data::Singletons::ResetForTests();
        return data::GameSaveData::Instance()->TryLoad<data::DataGamePlayingSave>("DataGamePlayingSave");
    }

    std::string Errors() {
        std::ifstream in(File("errors.txt"));
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // The id of the game's window, "" when none shows.
    std::string FindWindow(const std::string& display) {
        const std::string window = XDoTool(display, "search --sync --name \"Klondike Solitaire\"");
        return window.substr(0, window.find('\n'));
    }

    // Runs xdotool on the display; its standard output.
    static std::string XDoTool(const std::string& display, const std::string& args) {
        const std::string command = "DISPLAY=" + display + " timeout 10 xdotool " + args + " 2>/dev/null";
        std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
        std::string out;
        char buffer[256];
        while (pipe && std::fgets(buffer, sizeof buffer, pipe.get())) {
            out += buffer;
        }
        return out;
    }

    pid_t xvfb_ = 0;
    pid_t game_ = 0;
};

TEST_F(WindowTest, TheWindowDrawsTheTableAndAClickOnTheStockDrawsACard) {
    const std::string display = StartDisplay();
    ASSERT_FALSE(display.empty()) << "Xvfb did not start";
    StartGame(display);
    const std::string window = FindWindow(display);
    ASSERT_FALSE(window.empty()) << "no window titled Klondike Solitaire";
    EXPECT_NE(XDoTool(display, "getwindowgeometry " + window).find("540x960"), std::string::npos);
    // Layout units (720 wide) to window pixels (540 wide).
    const auto at = [](float x, float yFromTop) {
        return std::to_string(static_cast<int>(x * 0.75f)) + " " +
               std::to_string(static_cast<int>(yFromTop * 0.75f));
    };
    ASSERT_TRUE(WaitForTiming("game-frame")) << "the game screen was drawn after the loading screen";
    const std::string table = WaitForStillWindow(display, window);
    ASSERT_FALSE(table.empty()) << "the table came to rest";
    const std::vector<int32_t> firstDeal = Saved().value_or(data::DataGamePlayingSave{}).lastGameCardList;
    // The new-game button, bottom left of the bar above the banner strip.
    XDoTool(display, "mousemove --window " + window + " " + at(60, 1280 - 129) + " click 1");
    ASSERT_FALSE(WaitForStillWindow(display, window, table).empty()) << "the new-game dialog opened";
    // Its play button, above the middle of the screen.
    XDoTool(display, "mousemove --window " + window + " " + at(360, 640 - 126) + " click 1");
    // The new deal is saved once its cards have landed and the table takes taps again.
    const auto dealtAndAtRest = [&] {
        const auto saved = Saved();
        if (!saved || saved->lastGameCardList == firstDeal || saved->lastGameCardList.size() != 52u ||
            saved->savedCardListUC.size() != 13u) {
            return false;
        }
        std::vector<int32_t> stock = saved->savedCardListUC[0];
        std::vector<int32_t> dealtToStock(saved->lastGameCardList.begin() + 28,
                                          saved->lastGameCardList.end());
        std::sort(stock.begin(), stock.end());
        std::sort(dealtToStock.begin(), dealtToStock.end());
        return stock == dealtToStock;
    };
    ASSERT_TRUE(WaitUntil(dealtAndAtRest)) << "the play button dealt a new game";
    // The stock, top right.
    XDoTool(display, "mousemove --window " + window + " " + at(660, 168) + " click 1");
    ASSERT_TRUE(WaitUntil([&] {
        const auto saved = Saved();
        return saved && saved->savedCardListUC.size() == 13u && !saved->savedCardListUC[1].empty();
    })) << "the drawn card was saved";
    ::kill(game_, SIGTERM);
    int status = 0;
    ASSERT_EQ(::waitpid(game_, &status, 0), game_);
    game_ = 0;
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the game quit cleanly when the window system asked it to";

    ReopenStore();
    data::Singletons::ResetForTests();
    const auto saved =
        data::GameSaveData::Instance()->TryLoad<data::DataGamePlayingSave>("DataGamePlayingSave");
    ASSERT_TRUE(saved && saved->savedCardListUC.size() == 13u) << "a game was dealt and saved";
    EXPECT_EQ(saved->savedCardListUC[1].size(), 1u) << "one card drawn onto the waste";
    EXPECT_EQ(saved->otherStatus[0], 1);
    EXPECT_TRUE(std::filesystem::file_size(File("window.png")) > 10000) << "the last frame shows a table";
}

// With no window manager to ask the game first, another client may destroy the window outright
// (`xdotool windowclose`, `xkill -id`): the game ends as if it had been closed, without the X
// library's "BadWindow" error and its exit status 1.
TEST_F(WindowTest, AWindowDestroyedByAnotherClientEndsTheGameCleanly) {
    const std::string display = StartDisplay();
    ASSERT_FALSE(display.empty()) << "Xvfb did not start";
    StartGame(display);
    const std::string window = FindWindow(display);
    ASSERT_FALSE(window.empty()) << "no window titled Klondike Solitaire";
    ASSERT_TRUE(WaitForTiming("game-frame"));
    XDoTool(display, "windowclose " + window);
    const int status = WaitForExit(30);
    ASSERT_NE(status, -1) << "the game went on without its window";
    EXPECT_EQ(status, 0);
    EXPECT_EQ(Errors().find("X Error"), std::string::npos) << Errors();
}

}  // namespace
