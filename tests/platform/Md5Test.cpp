/*
 * Checks Md5Hex against known lower-case hex digests for empty, ASCII, UTF-8 and NUL-holding
 * input.
 */
#include "platform/digest/Md5.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Md5Test, MatchesPublishedDigests) {
    // The last input passes its length 3, because a plain literal would end at the NUL and hash
    // just "a".
    const std::pair<std::string, std::string> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
        {"Привет, мир! 你好", "d81d3330cca0a77cc6f041967aa93f81"},
        {std::string("a\0b", 3), "70350f6027bce3713f6b76473084309b"},
    };
    for (const auto& [input, digest] : cases) {
        EXPECT_EQ(platform::Md5Hex(input), digest) << input;
    }
}

}  // namespace
