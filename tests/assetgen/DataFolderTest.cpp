/*
 * Compares each regular file of the source StreamingAssets tree, dot files aside, byte for byte
 * with the file at the same relative path in the data folder; extra files there go unnoticed.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "assetgen/AudioFiles.h"

namespace assetgen_test {
namespace {

// Every packaged file reaches the data folder unchanged.
TEST(DataFolderTest, HoldsACopyOfEveryStreamingAsset) {
    const std::filesystem::path source = std::filesystem::path(KLONDIKE_ASSETS_DIR) / "StreamingAssets";
    ASSERT_TRUE(std::filesystem::is_directory(source));
    for (const auto& entry : std::filesystem::recursive_directory_iterator(source)) {
        if (!entry.is_regular_file() || entry.path().filename().string().starts_with("."))
            continue;
        std::filesystem::path copy =
            std::filesystem::path(KLONDIKE_DATA_DIR) / entry.path().lexically_relative(source);
        // A missing copy ends the test, while a differing one lets the walk go on.
        ASSERT_TRUE(std::filesystem::exists(copy)) << copy;
        EXPECT_TRUE(readBytes(copy) == readBytes(entry.path())) << copy << " differs from its source";
    }
}

}  // namespace
}  // namespace assetgen_test
