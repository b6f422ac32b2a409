/*
 * Checks the digest, URL and file helpers against fixed answers, with the file cases writing to
 * paths given by TestEnv's File and reading them back as raw bytes.
 */
#include "util/AdUtils.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/TestEnv.h"

namespace {

namespace AdUtils = util::AdUtils;

class AdUtilsTest : public TestEnv {
protected:
    // Binary mode keeps zero bytes and line ends as they are. A file that cannot be opened reads
    // as an empty string.
    std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(AdUtilsTest, Md5SumIsLowercaseHexOfUtf8Bytes) {
    EXPECT_EQ(AdUtils::Md5Sum(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(AdUtils::Md5Sum("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(AdUtils::Md5Sum("Ключ"), "6252727443e5a8de378aba95bd2405c8");
}

TEST_F(AdUtilsTest, UrlParameterTakesWellFormedPiecesAndTheLastMatch) {
    struct Case {
        const char* url;
        const char* key;
        const char* value;
    };
    // A piece with a second equals sign is skipped, so "id=a&id=b=c" gives a, while among
    // well-formed pieces the last one wins. The key must match whole, the part after # is not
    // searched, and values stay percent-encoded.
    const Case cases[] = {
        {"https://example.org/p?id=a&x=1&id=b", "id", "b"},
        {"https://example.org/p?id=a=b", "id", ""},
        {"https://example.org/p?id=a&id=b=c", "id", "a"},
        {"https://example.org/p?x=1&id=", "id", ""},
        {"https://example.org/p?xid=1", "id", ""},
        {"https://example.org/p?id=7#id=9", "id", "7"},
        {"https://example.org/p?ref=a%20b", "ref", "a%20b"},
        {"https://example.org/p", "id", ""},
        {"https://example.org/p?", "id", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AdUtils::GetUrlParameter(c.url, c.key), c.value) << c.url;
    }
}

TEST_F(AdUtilsTest, CreateFileMakesTheFolderAndReplacesTheFile) {
    const std::string path = File("cache/pic/a.png");
    ASSERT_TRUE(AdUtils::CreateFile(path, {'o', 'l', 'd', ' ', 'd', 'a', 't', 'a'}));
    // The new content has 4 bytes against 8 before, so leftovers of the old file would show, and
    // its zero byte must be written like the others.
    ASSERT_TRUE(AdUtils::CreateFile(path, {'n', 'e', 'w', 0}));
    EXPECT_EQ(Read(path), std::string("new\0", 4));
}

TEST_F(AdUtilsTest, CreateFileReportsAFailure) {
    ASSERT_TRUE(AdUtils::CreateFile(File("plain"), {'x'}));
    // The parent is an ordinary file, so no folder can be made there and the write has to fail.
    EXPECT_FALSE(AdUtils::CreateFile(File("plain/below"), {'y'}));
    EXPECT_TRUE(log.Contains("CreateFile: cannot write"));
}

}  // namespace
