/*
 * Exercises the lookups and factories of the sprite pool, and the backdrop component one of them
 * creates. Name lookups give an empty string when there is no match, while an unknown card back
 * index gives null. Pictures have to be loaded through the pool before their names can be found,
 * and the previews and the backdrop's texture are checked only after frames have been stepped. The
 * last test covers the cropping arithmetic alone, without the pool.
 */
#include <gtest/gtest.h>

#include "ThemeFixture.h"
#include "engine/widgets/RawImage.h"
#include "theme/UIBackdrop.h"

namespace {

using SpritePoolTest = ThemeFixture;

TEST_F(SpritePoolTest, LookupsGiveNothingUntilTheirSetIsLoaded) {
    EXPECT_EQ(pool().GetThemePreview(5), "");
    EXPECT_FALSE(log.Contains("GetThemePreview")) << "nothing is logged before the previews load";
    EXPECT_EQ(pool().GetRankImageByRank1(12), "");

    pool().LoadThemePreviewImage();
    // The previews are looked up only after a frame has run; the load call by itself is not relied
    // on to make them available.
    app.Step();
    EXPECT_EQ(pool().GetThemePreview(5), "theme_preview/bg5");
    EXPECT_TRUE(log.Contains("========GetThemePreview: bg5"));
    EXPECT_EQ(pool().GetThemePreview(40), "");
}

TEST_F(SpritePoolTest, RankAndThumbnailNamesFollowTheThemePatterns) {
    pool().LoadSomeImage();
    EXPECT_EQ(pool().GetRankImageByRank1(12), "UI/g_card_letter_a_small_12");
    // The second argument picks the colour: 1 and 3 give black, 2 and 4 give red. The rank is
    // padded to two digits, so 1 becomes 01.
    EXPECT_EQ(pool().GetRankImageByRank2(1, 3), "UI/Card-Black-Num-01-s2");
    EXPECT_EQ(pool().GetRankImageByRank2(12, 4), "UI/Card-Red-Num-12-s2");
    EXPECT_EQ(pool().GetRankImageByRank2(13, 1), "UI/Card-Black-Num-13-s2");
    EXPECT_EQ(pool().GetRankImageByRank2(10, 2), "UI/Card-Red-Num-10-s2");
    EXPECT_EQ(pool().GetUISpriteByName("g_card_back_a_small_20"), "UI/g_card_back_a_small_20");
    EXPECT_EQ(pool().GetUISpriteByName("theme39_medium"), "UI/theme39_medium");
    EXPECT_EQ(pool().GetUISpriteByName("no_such_picture"), "");
    // The message is matched letter for letter, so its spelling in the pool and here must change
    // together.
    EXPECT_TRUE(log.Contains("worng uiSpriteList name no_such_picture"));
}

TEST_F(SpritePoolTest, ThemeLayoutsComeAtTheirParentsOrigin) {
    engine::Node* parent = layer->CreateChild("card");
    engine::Node* front = pool().getFrontByIndex(parent, 2);
    ASSERT_NE(front, nullptr);
    // The index is padded to two digits inside the template name, and the instance gets "(Clone)"
    // appended.
    EXPECT_EQ(front->name(), "CardFront_02(Clone)");
    EXPECT_EQ(front->parent(), parent);
    EXPECT_EQ(front->position(), engine::Vec2(0, 0));
    EXPECT_NE(front->FindDeep("Diamonds_13"), nullptr) << "style 2 has court pictures";
    EXPECT_NE(front->FindDeep("Heart_N")->FindDeep("Suit_Number"), nullptr);
    EXPECT_EQ(pool().getFrontByIndex(parent, 3)->FindDeep("Diamonds_13"), nullptr);
    EXPECT_EQ(pool().getBackByIndex(parent, 20)->name(), "CardBack20(Clone)");
    // 20 is still a valid back and 21 is not; the result is null rather than a fallback layout.
    EXPECT_EQ(pool().getBackByIndex(parent, 21), nullptr);
}

TEST_F(SpritePoolTest, TheBackdropOfIndexSevenShowsTheFileBg7) {
    // The picture has to be in the data folder before the backdrop is created, since the backdrop
    // looks it up by its bgId, "bg7".
    WritePicture("bg/bg7", 1080, 1920);
    engine::Node* parent = layer->CreateChild("bgParent");
    engine::Node* n = pool().GetBackdropByIndex(parent, 7);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->name(), "Backdrop07(Clone)");
    EXPECT_EQ(n->sizeDelta(), engine::Vec2(0, 0));
    auto* backdrop = n->GetComponent<theme::UIBackdrop>();
    ASSERT_NE(backdrop, nullptr);
    EXPECT_EQ(backdrop->bgId, "bg7");
    // The texture may take up to three frames to arrive; a slower load fails the ASSERT below
    // before the texture is dereferenced.
    for (int i = 0; i < 3; ++i) {
        app.Step();
    }
    ASSERT_TRUE(backdrop->texture());
    EXPECT_EQ(std::filesystem::path(backdrop->texture()->path).filename(), "bg7");
    EXPECT_EQ(backdrop->rawImage->texture(), backdrop->texture()->path);
    EXPECT_TRUE(log.Contains("UIBackdrop Start:bg7"));
}

TEST_F(SpritePoolTest, TheBackdropCutsThePictureToTheScreensShape) {
    // A 9:16 picture on a 720 x 1280 screen shows whole; on wider and taller rects it is cut.
    EXPECT_EQ(theme::CoverUv({1080, 1920}, {720, 1280}), (engine::Rect{0, 0, 1, 1}));
    // The result is a rect in fractions of the picture. 720 / 1600 = 0.45, and 0.45 / 0.5625 = 0.8
    // of the width stays, with 0.1 cut on either side.
    const engine::Rect tall = theme::CoverUv({1080, 1920}, {720, 1600});
    EXPECT_NEAR(tall.w, (720.0f / 1600) / 0.5625f, 1e-5);
    EXPECT_NEAR(tall.x, (1 - tall.w) / 2, 1e-5);
    // 960 / 1280 = 0.75, so 0.5625 / 0.75 = 0.75 of the height stays and the full width is shown.
    const engine::Rect wide = theme::CoverUv({1080, 1920}, {960, 1280});
    EXPECT_NEAR(wide.h, 0.5625f / 0.75f, 1e-5);
    EXPECT_EQ(wide.w, 1);
}

}  // namespace
