/*
 * Exercises the loading of background pictures with real files that the fixture writes. A request
 * is answered through a callback: on a later frame when the file must be read, at once when the
 * picture is in the cache. The tests step the app to let requests finish, then look at the
 * deliveries, the count of file reads, the cache and the log.
 */
#include <gtest/gtest.h>

#include "ThemeFixture.h"
#include "engine/widgets/RawImage.h"
#include "theme/UIBackdrop.h"

namespace {

using ResourceLoaderTest = ThemeFixture;

TEST_F(ResourceLoaderTest, ABackgroundChosenTwiceIsReadOnce) {
    WritePicture("bg/bg3", 1080, 1920);
    std::vector<theme::Texture> delivered;
    loader().LoadBackdrop("bg3", [&](theme::Texture t) { delivered.push_back(t); });
    EXPECT_TRUE(delivered.empty()) << "the request completes on a later frame";
    app.Step();
    app.Step();
    ASSERT_EQ(delivered.size(), 1u);
    ASSERT_TRUE(delivered[0]);
    EXPECT_EQ(delivered[0]->size, engine::Vec2(1080, 1920));

    // The controller's request fills the cache; the layout's own request and a second choice
    // of the same background are served from it.
    engine::Node* parent = layer->CreateChild("bgParent");
    pool().GetBackdropByIndex(parent, 3);
    loader().LoadBackdrop("bg3", [&](theme::Texture t) { delivered.push_back(t); });
    EXPECT_EQ(delivered.size(), 2u) << "a cached picture is delivered at once";
    // Frames pass before the count is read, so that a second file request, had one been started,
    // would have time to show up.
    for (int i = 0; i < 3; ++i) {
        app.Step();
    }
    EXPECT_EQ(loader().fileReads(), 1);
    // Equal pointers: both callers share one texture, not two copies of it.
    EXPECT_EQ(delivered[1], delivered[0]);
    EXPECT_EQ(loader().cacheTexture.size(), 1u);
}

TEST_F(ResourceLoaderTest, AMissingOrBadFileIsLoggedAndLeavesAnEmptyPicture) {
    WriteText("bg/bg9", "this is not a picture");
    const struct {
        const char* file;
        const char* logged;
    } cases[] = {{"bg9", "not a picture"}, {"bg8", "cannot open"}};
    for (const auto& c : cases) {
        // Otherwise a message from the previous case could satisfy this one.
        log.lines.clear();
        bool called = false;
        // Starts out non-null, so that a null afterwards can only come from the callback.
        theme::Texture got = std::make_shared<theme::TextureData>();
        loader().LoadBackdrop(c.file, [&](theme::Texture t) {
            called = true;
            got = t;
        });
        app.Step();
        app.Step();
        EXPECT_TRUE(called) << c.file;
        EXPECT_FALSE(got) << c.file;
        EXPECT_TRUE(log.Contains(c.logged)) << c.file;
        EXPECT_EQ(loader().cacheTexture.count(std::string("bg/") + c.file), 0u) << "failures are not cached";
    }
    // The pool still returns a backdrop node for the broken bg9; only its picture stays empty.
    engine::Node* n = pool().GetBackdropByIndex(layer->CreateChild("bgParent"), 9);
    for (int i = 0; i < 3; ++i) {
        app.Step();
    }
    EXPECT_FALSE(n->GetComponent<theme::UIBackdrop>()->texture());
    EXPECT_EQ(n->GetComponent<theme::UIBackdrop>()->rawImage->texture(), "");
}

TEST_F(ResourceLoaderTest, TheDataFolderAddressIsAFileAddress) {
    const std::string uri = theme::ResourceLoader::UriForStreamingAssets("bg/bg1");
    EXPECT_EQ(uri, "file://" + std::filesystem::absolute(File("data/bg/bg1")).lexically_normal().string());
    EXPECT_TRUE(log.Contains("UriForStreamingAssets:" + uri.substr(7)));
}

}  // namespace
