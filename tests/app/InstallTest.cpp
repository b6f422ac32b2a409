/*
 * Installs the built game into a throwaway prefix with a shell command, checks the files that land
 * there, then starts the installed binary from an unrelated folder and checks what that run left
 * behind. The steps build on each other, so a failed install or run stops the test at its ASSERT.
 * Both commands send output to files in the test's folder, and those are read back as the failure
 * message.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/TestEnv.h"

namespace {

// `cmake --install` into a fresh prefix gives a game that runs from any folder, keeps its store
// under the XDG data home and has a desktop entry.
class InstallTest : public TestEnv {
protected:
    static int Shell(const std::string& command) {
        // std::system gives a wait status rather than an exit code, so it is unpacked here. A
        // shell ended by a signal gives -1, which cannot pass for the expected 0.
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    static std::string Read(const std::string& path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(InstallTest, TheInstalledGameRunsFromAnyFolderWithItsDataUnderTheXdgDataHome) {
    const std::string prefix = File("prefix");
    ASSERT_EQ(Shell("cmake --install '" KLONDIKE_BINARY_DIR "' --prefix '" + prefix + "' > '" +
                    File("install.txt") + "' 2>&1"),
              0)
        << Read(File("install.txt"));
    namespace fs = std::filesystem;
    EXPECT_TRUE(fs::exists(prefix + "/share/klondike/assets/Prefabs/UIGame.json"));
    EXPECT_TRUE(fs::exists(prefix + "/share/klondike/data/ey"));
    EXPECT_TRUE(fs::exists(prefix + "/share/klondike/art/UI/app_icon.png"));
    EXPECT_TRUE(fs::exists(prefix + "/share/icons/hicolor/256x256/apps/klondike.png"));
    const std::string entry = Read(prefix + "/share/applications/klondike.desktop");
    EXPECT_NE(entry.find("Exec=" + prefix + "/bin/klondike"), std::string::npos) << entry;
    EXPECT_NE(entry.find("Name=Klondike Solitaire"), std::string::npos);

    fs::create_directories(File("elsewhere"));
    // DISPLAY is removed so that the run has no X display to lean on, and XDG_DATA_HOME points
    // into the test's folder. The relative shot.png lands in the folder entered by cd, which shows
    // that the game keeps the caller's working folder.
    ASSERT_EQ(Shell("cd '" + File("elsewhere") + "' && env -u DISPLAY XDG_DATA_HOME='" + File("xdg") + "' '" +
                    prefix + "/bin/klondike' --headless --frames 90 --screenshot shot.png 2> '" +
                    File("run.txt") + "'"),
              0)
        << Read(File("run.txt"));
    EXPECT_TRUE(fs::exists(File("xdg/klondike/prefs.db"))) << "the store lives under the XDG data home";
    EXPECT_GT(fs::file_size(File("elsewhere/shot.png")), 10000u);
    EXPECT_EQ(Read(File("run.txt")).find("the loading screen is missing"), std::string::npos);
}

}  // namespace
