/*
 * Exercises the file helpers on a temporary folder: atomic writes, reads, listing, removal,
 * clean-up of temporaries left by killed writes, and path joining. Most tests create their files
 * with WriteFileAtomic and judge the result by what ListFiles or a read returns, so a fault in
 * those two shows up in several tests at once.
 */
#include "platform/files/Files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "support/LogCapture.h"

namespace {

TEST(FilesTest, AtomicWriteCreatesFoldersReplacesContentAndLeavesNoTemporaryFile) {
    TempFolder folder;
    const std::string path = folder.File("deep/er/state.json");
    // The length is needed because the first byte is zero; without it the string would be empty.
    // Both reads must return all three bytes.
    const std::string bytes("\x00\xff\x10", 3);
    ASSERT_TRUE(platform::WriteFileAtomic(path, "first"));
    ASSERT_TRUE(platform::WriteFileAtomic(path, bytes));
    EXPECT_EQ(platform::ReadFile(path), bytes);
    EXPECT_EQ(platform::ReadFileBytes(path), (std::vector<uint8_t>{0x00, 0xff, 0x10}));
    EXPECT_EQ(platform::ListFiles(folder.File("deep/er")), std::vector<std::string>{"state.json"});
}

TEST(FilesTest, StaleTemporariesOfAKilledWriteAreRemovedAndNothingElse) {
    TempFolder folder;
    const std::string path = folder.File("notifications.json");
    ASSERT_TRUE(platform::WriteFileAtomic(path, "{}"));
    // One hour back is old enough to count as stale; the write itself would leave the current
    // time.
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    const std::vector<std::string> stale = {"notifications.json.tmp-a1B2c3", "notifications.json.tmp-ZZZZZZ"};
    const std::vector<std::string> kept = {
        "notifications.json.tmp-short",   // not six letters
        "notifications.json.tmp-ab-def",  // not letters and digits
        "other.json.tmp-a1B2c3",          // another file's
        "notifications.json.tmp-fresh1",  // another copy may be writing it now
    };
    for (const std::string& name : stale) {
        ASSERT_TRUE(platform::WriteFileAtomic(folder.File(name), "half"));
        std::filesystem::last_write_time(folder.File(name), old);
    }
    for (const std::string& name : kept) {
        ASSERT_TRUE(platform::WriteFileAtomic(folder.File(name), "x"));
        // This name has the right form, so only its fresh write time protects it. The other names
        // are made old to show that the name alone keeps them.
        if (name != "notifications.json.tmp-fresh1") {
            std::filesystem::last_write_time(folder.File(name), old);
        }
    }
    EXPECT_EQ(platform::RemoveStaleTemporaries(path), 2);
    std::vector<std::string> left = kept;
    left.push_back("notifications.json");
    // ListFiles returns sorted names, so the expected list is sorted as well.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(platform::ListFiles(folder.Path()), left);
    EXPECT_EQ(platform::RemoveStaleTemporaries(folder.File("missing/x.json")), 0);
    // Those of every file in the folder.
    EXPECT_EQ(platform::RemoveStaleTemporariesIn(folder.Path()), 1);
    // Old and well formed, this one was spared before only because it belongs to another file; the
    // sweep of the whole folder takes it.
    left.erase(std::find(left.begin(), left.end(), "other.json.tmp-a1B2c3"));
    EXPECT_EQ(platform::ListFiles(folder.Path()), left);
    // A missing folder counts as nothing to remove, not as an error.
    EXPECT_EQ(platform::RemoveStaleTemporariesIn(folder.File("missing")), 0);
}

TEST(FilesTest, MissingFilesReadAsNothing) {
    TempFolder folder;
    EXPECT_EQ(platform::ReadFile(folder.File("missing")), std::nullopt);
    EXPECT_EQ(platform::ReadFileBytes(folder.File("missing")), std::nullopt);
    EXPECT_EQ(platform::ReadFile(folder.Path()), std::nullopt) << "a folder is not a file";
    EXPECT_TRUE(platform::ListFiles(folder.File("missing")).empty());
    ASSERT_TRUE(platform::WriteFileAtomic(folder.File("plain"), "a file"));
    LogCapture log;
    // A plain file stands where the folder would have to be created, so the write reports false
    // and logs the path.
    EXPECT_FALSE(platform::WriteFileAtomic(folder.File("plain/inner"), "x")) << "its folder is a file";
    EXPECT_TRUE(log.Contains("plain"));
}

TEST(FilesTest, ListsOnlyFilesSortedAndRemovesThem) {
    TempFolder folder;
    for (const char* name : {"b.txt", "a.txt", "sub/c.txt"}) {
        ASSERT_TRUE(platform::WriteFileAtomic(folder.File(name), name));
    }
    // The listing does not go down into folders: neither "sub" nor the file inside it appears.
    EXPECT_EQ(platform::ListFiles(folder.Path()), (std::vector<std::string>{"a.txt", "b.txt"}));
    EXPECT_TRUE(platform::RemoveFile(folder.File("a.txt")));
    EXPECT_FALSE(platform::Exists(folder.File("a.txt")));
    EXPECT_TRUE(platform::RemoveFile(folder.File("a.txt"))) << "already gone is not an error";
    EXPECT_TRUE(platform::CreateDirectories(folder.File("x/y")));
    EXPECT_TRUE(platform::Exists(folder.File("x/y")));
}

TEST(FilesTest, JoinPathPutsOneSeparatorBetween) {
    // An empty side adds no separator, so "" and "b" give "b", not "/b". A name that is only "/"
    // adds nothing to "a".
    const std::tuple<std::string, std::string, std::string> cases[] = {
        {"a", "b", "a/b"}, {"a/", "b", "a/b"}, {"a", "/b", "a/b"}, {"/a", "b/c", "/a/b/c"},
        {"", "b", "b"},    {"a", "", "a"},     {"a", "/", "a"},
    };
    for (const auto& [base, name, joined] : cases) {
        EXPECT_EQ(platform::JoinPath(base, name), joined) << base << " + " << name;
    }
}

}  // namespace
