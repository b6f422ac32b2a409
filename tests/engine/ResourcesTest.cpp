/*
 * Checks the search order of the resource folders with real files in a temporary directory. Each
 * test gets a root named after itself, which is emptied before and after use, so files from an
 * aborted run cannot change a result.
 */
#include "engine/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

class ResourcesTest : public ::testing::Test {
protected:
    ResourcesTest() {
        root = fs::temp_directory_path() /
               ("resources-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(root);
    }
    ~ResourcesTest() override { fs::remove_all(root); }

    std::string Write(const std::string& rel, const std::string& text) {
        fs::create_directories((root / rel).parent_path());
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before the path is returned.
        std::ofstream(root / rel) << text;
        return (root / rel).string();
    }

    fs::path root;
};

TEST_F(ResourcesTest, AnAddedFolderIsSearchedAfterTheAssets) {
    Write("assets/Prefabs/Shared.json", "assets");
    Write("fixtures/Prefabs/Shared.json", "fixtures");
    Write("fixtures/Prefabs/OnlyHere.json", "fixture only");
    const std::string picture = Write("fixtures/pic/Icon.png", "png");
    engine::Resources resources((root / "assets").string(), (root / "data").string(), root.string());
    // The same name is found further down, so a miss must not be remembered once a folder is
    // added.
    EXPECT_EQ(resources.LoadText("Prefabs/OnlyHere"), std::nullopt);

    resources.AddAssetsDir((root / "fixtures").string());
    // Adding the same folder twice must change no result.
    resources.AddAssetsDir((root / "fixtures").string());
    EXPECT_EQ(resources.LoadText("Prefabs/Shared"), "assets");
    EXPECT_EQ(resources.LoadText("Prefabs/OnlyHere"), "fixture only");
    EXPECT_EQ(resources.FindImage("pic/Icon"), picture);
    EXPECT_EQ(resources.LoadText("Prefabs/Nowhere"), std::nullopt);
}

}  // namespace
