/*
 * Checks where a picture lands in its rect, how its pixel size is found, and what is drawn and
 * hit. Sizes sit in a table shared between tests, so those that depend on it clear it first; a
 * size that was not set can come from the header of the picture's file. The last test sends a tap
 * through two overlapping boxes and then reads the draw list those frames left.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "WidgetTestApp.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/ImageSize.h"

namespace {

using engine::Rect;

TEST(ImageTest, PreserveAspectCentresThePictureInsideTheRect) {
    engine::ClearImageSizes();
    engine::SetImageSize("wide", {200, 100});
    engine::SetImageSize("tall", {100, 400});
    engine::Image image;
    image.SetSprite("wide");
    EXPECT_EQ(image.PictureRect({0, 0, 100, 100}), (Rect{0, 0, 100, 100}));
    image.preserveAspect = true;
    // The width limits here: 100 / 200 = 0.5 gives 100 x 50, with 25 left above and below.
    EXPECT_EQ(image.PictureRect({0, 0, 100, 100}), (Rect{0, 25, 100, 50}));
    image.SetSprite("tall");
    // The height limits here: 100 / 400 = 0.25 gives a width of 25, and x is -50 + 75 / 2 = -12.5.
    EXPECT_EQ(image.PictureRect({-50, -50, 100, 100}), (Rect{-12.5f, -50, 25, 100}));
    // A picture of unknown size is stretched.
    image.SetSprite("TestNoSuchPicture");
    EXPECT_EQ(image.PictureRect({0, 0, 100, 100}), (Rect{0, 0, 100, 100}));
}

TEST(ImageTest, SizesComeFromThePngHeader) {
    engine::ClearImageSizes();
    const auto path = std::filesystem::temp_directory_path() / "klondike-widgets-size-test.png";
    {
        // The inner scope closes the stream, so the bytes are in the file before its size is read.
        std::ofstream out(path, std::ios::binary);
        // After the signature, the chunk length and IHDR come the big-endian width 0x012C = 300
        // and height 0x64 = 100. No pixel data follows, so the header alone must do.
        const unsigned char head[24] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13,
                                        'I',  'H', 'D', 'R', 0,    0,    0x01, 0x2C, 0, 0, 0, 0x64};
        out.write(reinterpret_cast<const char*>(head), sizeof head);
    }
    const auto size = engine::ImageSize(path.string());
    ASSERT_TRUE(size.has_value());
    EXPECT_EQ(*size, engine::Vec2(300, 100));
    std::filesystem::remove(path);
}

TEST(ImageTest, DrawsItsPictureOrItsColourAndPassesTouchesWhenNotATarget) {
    WidgetTestApp w;
    engine::Node* under = w.Box(w.layer, "under", {0, 0}, {200, 200});
    under->AddComponent<engine::Image>();
    int clicks = 0;
    under->AddComponent<engine::Button>()->AddListener([&clicks] { ++clicks; });
    engine::Node* over = w.Box(w.layer, "over", {0, 0}, {100, 100});
    auto* picture = over->AddComponent<engine::Image>();
    picture->SetSprite("UI/glow");
    picture->SetColor({1, 1, 1, 0.5f});
    picture->raycastTarget = false;
    // The point lies in both boxes, so the click count shows that the upper one let the tap
    // through.
    w.app.Tap(WidgetTestApp::Screen({0, 0}));
    EXPECT_EQ(clicks, 1);

    const auto& cmds = w.app.engine().lastDrawList().commands;
    ASSERT_EQ(cmds.size(), 2u);
    EXPECT_EQ(cmds[0].kind, engine::DrawCommand::Kind::Fill);
    EXPECT_EQ(cmds[1].kind, engine::DrawCommand::Kind::Image);
    EXPECT_EQ(cmds[1].image, "UI/glow");
    EXPECT_FLOAT_EQ(cmds[1].color.a, 0.5f);
    EXPECT_EQ(cmds[1].corners[0], WidgetTestApp::Screen({-50, 50}));
}

}  // namespace
