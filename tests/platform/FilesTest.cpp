#include "platform/files/Files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TempFolder.h"
#include "support/LogCapture.h"

namespace {

TEST(FilesTest, AtomicWriteCreatesFoldersReplacesContentAndLeavesNoTemporaryFile) {
    TempFolder folder;
    const std::string path = folder.File("deep/er/state.json");
    const std::string bytes("\x00\xff\x10", 3);
    ASSERT_TRUE(platform::WriteFileAtomic(path, "first"));
    ASSERT_TRUE(platform::WriteFileAtomic(path, bytes));
    EXPECT_EQ(platform::ReadFile(path), bytes);
    EXPECT_EQ(platform::ReadFileBytes(path), (std::vector<uint8_t>{0x00, 0xff, 0x10}));
    EXPECT_EQ(platform::ListFiles(folder.File("deep/er")), std::vector<std::string>{"state.json"});
}

TEST(FilesTest, MissingFilesReadAsNothing) {
    TempFolder folder;
    EXPECT_EQ(platform::ReadFile(folder.File("missing")), std::nullopt);
    EXPECT_EQ(platform::ReadFileBytes(folder.File("missing")), std::nullopt);
    EXPECT_EQ(platform::ReadFile(folder.Path()), std::nullopt) << "a folder is not a file";
    EXPECT_TRUE(platform::ListFiles(folder.File("missing")).empty());
    ASSERT_TRUE(platform::WriteFileAtomic(folder.File("plain"), "a file"));
    LogCapture log;
    EXPECT_FALSE(platform::WriteFileAtomic(folder.File("plain/inner"), "x")) << "its folder is a file";
    EXPECT_TRUE(log.Contains("plain"));
}

TEST(FilesTest, ListsOnlyFilesSortedAndRemovesThem) {
    TempFolder folder;
    for (const char* name : {"b.txt", "a.txt", "sub/c.txt"}) {
        ASSERT_TRUE(platform::WriteFileAtomic(folder.File(name), name));
    }
    EXPECT_EQ(platform::ListFiles(folder.Path()), (std::vector<std::string>{"a.txt", "b.txt"}));
    EXPECT_TRUE(platform::RemoveFile(folder.File("a.txt")));
    EXPECT_FALSE(platform::Exists(folder.File("a.txt")));
    EXPECT_TRUE(platform::RemoveFile(folder.File("a.txt"))) << "already gone is not an error";
    EXPECT_TRUE(platform::CreateDirectories(folder.File("x/y")));
    EXPECT_TRUE(platform::Exists(folder.File("x/y")));
}

TEST(FilesTest, JoinPathPutsOneSeparatorBetween) {
    const std::tuple<std::string, std::string, std::string> cases[] = {
        {"a", "b", "a/b"}, {"a/", "b", "a/b"}, {"a", "/b", "a/b"}, {"/a", "b/c", "/a/b/c"},
        {"", "b", "b"},    {"a", "", "a"},     {"a", "/", "a"},
    };
    for (const auto& [base, name, joined] : cases) {
        EXPECT_EQ(platform::JoinPath(base, name), joined) << base << " + " << name;
    }
}

}  // namespace
