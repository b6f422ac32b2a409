#include "engine/DrawDamage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::DrawCommand;
using engine::DrawList;
using engine::Rect;

DrawCommand Quad(Rect r, DrawCommand::Kind kind = DrawCommand::Kind::Fill, std::string text = "") {
    DrawCommand cmd;
    cmd.kind = kind;
    cmd.corners[0] = {r.x, r.y};
    cmd.corners[1] = {r.x + r.w, r.y};
    cmd.corners[2] = {r.x + r.w, r.y + r.h};
    cmd.corners[3] = {r.x, r.y + r.h};
    cmd.text = std::move(text);
    cmd.fontPixels = kind == DrawCommand::Kind::Text ? 10 : 0;
    return cmd;
}

// A table, a card and the clock's text on a 200 x 400 screen.
DrawList Screen() {
    DrawList list;
    list.screenSize = {200, 400};
    list.commands = {Quad({0, 0, 200, 400}), Quad({20, 20, 40, 60}),
                     Quad({100, 300, 30, 12}, DrawCommand::Kind::Text, "00:41")};
    return list;
}

TEST(DrawDamageTest, OnlyWhatChangedIsDrawnAgain) {
    const DrawList before = Screen();
    EXPECT_EQ(engine::ChangedArea(before, before), Rect{}) << "nothing changed";

    // The clock's text changes in place: its box with room for the glyphs (an em and the edge).
    DrawList ticked = before;
    ticked.commands[2].text = "00:42";
    EXPECT_EQ(engine::ChangedArea(before, ticked), (Rect{88, 288, 54, 36}));

    // A card moved: where it was and where it is.
    DrawList moved = before;
    moved.commands[1] = Quad({20, 120, 40, 60});
    EXPECT_EQ(engine::ChangedArea(before, moved), (Rect{18, 18, 44, 164}));

    // A card came on top, or went: its own bounds, cut to the screen.
    DrawList added = before;
    added.commands.push_back(Quad({180, 390, 40, 60}));
    EXPECT_EQ(engine::ChangedArea(before, added), (Rect{178, 388, 22, 12}));
    EXPECT_EQ(engine::ChangedArea(added, before), (Rect{178, 388, 22, 12}));

    // A clipped command touches no more than its clip.
    DrawList clipped = before;
    clipped.commands[1].clipped = true;
    clipped.commands[1].clip = {20, 20, 40, 10};
    clipped.commands[1].color = engine::Color::Black();
    EXPECT_EQ(engine::ChangedArea(before, clipped), (Rect{18, 18, 44, 64}))
        << "the unclipped old command counts whole";
    DrawList tinted = clipped;
    tinted.commands[1].color = engine::Color::White();
    EXPECT_EQ(engine::ChangedArea(clipped, tinted), (Rect{20, 20, 40, 10}));
}

TEST(DrawDamageTest, AnotherScreenSizeOrBackgroundRedrawsEverything) {
    const DrawList before = Screen();
    DrawList resized = before;
    resized.screenSize = {400, 200};
    EXPECT_EQ(engine::ChangedArea(before, resized), std::nullopt);
    DrawList background = before;
    background.background = engine::Color::White();
    EXPECT_EQ(engine::ChangedArea(before, background), std::nullopt);
}

}  // namespace
