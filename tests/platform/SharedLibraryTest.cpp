/*
 * Checks that Bind looks functions up by name and that Keep succeeds only if the library and all
 * the functions asked for were found, with error() naming what was missing.
 */
#include "platform/dl/SharedLibrary.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(SharedLibraryTest, KeepsALibraryOnlyWhenItAndEveryFunctionAskedForAreThere) {
    platform::SharedLibrary libc("libc.so.6");
    decltype(&std::strlen) length = nullptr;
    libc.Bind(length, "strlen");
    ASSERT_NE(length, nullptr);
    EXPECT_EQ(length("four"), 4u);
    EXPECT_TRUE(libc.Keep()) << libc.error();

    platform::SharedLibrary partial("libc.so.6");
    void (*missing)() = nullptr;
    // This one is found, so the missing function alone makes Keep fail.
    partial.Bind(length, "strlen");
    partial.Bind(missing, "klondike_no_such_function");
    EXPECT_EQ(missing, nullptr);
    EXPECT_FALSE(partial.Keep());
    EXPECT_NE(partial.error().find("klondike_no_such_function"), std::string::npos) << partial.error();

    platform::SharedLibrary absent("libklondike-no-such-library.so.1");
    // The test does not reset length after the earlier binds, so a failed Bind must leave null
    // instead of a stale pointer.
    absent.Bind(length, "strlen");
    EXPECT_EQ(length, nullptr);
    EXPECT_FALSE(absent.Keep());
    EXPECT_NE(absent.error().find("libklondike-no-such-library.so.1"), std::string::npos) << absent.error();
}

}  // namespace
