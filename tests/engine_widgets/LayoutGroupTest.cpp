/*
 * Checks where row, column and grid layouts put their children. The fixture makes one group of 400
 * x 300 centred on the layer, so its own units run from -200 to 200 and from -150 to 150, y
 * upwards. Each test adds a layout and children, lets a frame or a direct rebuild place them, and
 * compares their rects with sums worked out by hand.
 */
#include <gtest/gtest.h>

#include <limits>

#include "WidgetTestApp.h"
#include "engine/widgets/LayoutGroup.h"

namespace {

using engine::ChildAlignment;
using engine::Rect;
using engine::Vec2;

// Children's rects in the group's units.
class LayoutGroupTest : public ::testing::Test {
protected:
    LayoutGroupTest() { group = w.Box(w.layer, "group", {0, 0}, {400, 300}); }
    engine::Node* Child(Vec2 size, bool active = true) {
        engine::Node* n = w.Box(group, "child", {0, 0}, size);
        n->SetActive(active);
        return n;
    }
    // Takes the child's lower-left corner to root space and subtracts the group's origin there.
    // This undoes a shift but no scale or rotation, so the result is in group units as long as
    // neither applies.
    static Rect InParent(const engine::Node& n) {
        const Rect r = n.LocalRect();
        const Vec2 origin = n.LocalToRoot().Apply({r.x, r.y}) - n.parent()->LocalToRoot().Apply({0, 0});
        return {origin.x, origin.y, r.w, r.h};
    }
    WidgetTestApp w;
    engine::Node* group;
};

TEST_F(LayoutGroupTest, HorizontalRowIsCentredAndSkipsHiddenChildren) {
    auto* row = group->AddComponent<engine::HorizontalLayoutGroup>();
    row->spacing = 50;
    row->childAlignment = ChildAlignment::MiddleCenter;
    engine::Node* a = Child({100, 40});
    // A hidden child must add neither its width nor a gap; counted, its 500 units would move both
    // others.
    Child({500, 500}, false);
    engine::Node* b = Child({60, 80});
    w.app.Step();
    // Block width 100 + 50 + 60 = 210, from x = -105.
    EXPECT_EQ(InParent(*a), (Rect{-105, -20, 100, 40}));
    // x is -105 + 100 + 50 = 45, and each child is centred on y = 0 by its own height.
    EXPECT_EQ(InParent(*b), (Rect{45, -40, 60, 80}));
}

TEST_F(LayoutGroupTest, VerticalColumnHonoursPaddingAndAlignment) {
    auto* column = group->AddComponent<engine::VerticalLayoutGroup>();
    column->spacing = 10;
    // The third value is the top padding: the first child's top is at 150 - 30 = 120.
    column->padding = {20, 0, 30, 0};
    column->childAlignment = ChildAlignment::UpperRight;
    engine::Node* a = Child({100, 40});
    engine::Node* b = Child({50, 20});
    // Anchors and pivots of the children do not change where they land.
    b->SetAnchors({0, 0}, {0, 0});
    b->SetPivot({0, 1});
    w.app.Step();
    EXPECT_EQ(InParent(*a), (Rect{100, 150 - 30 - 40, 100, 40}));
    // Both right edges are at 200. The first child ends at y = 80, so after the gap of 10 this one
    // spans 70 down to 50.
    EXPECT_EQ(InParent(*b), (Rect{150, 80 - 10 - 20, 50, 20}));
}

TEST_F(LayoutGroupTest, GridFillsRowsAndSizesChildrenToTheCell) {
    auto* grid = group->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = {100, 50};
    grid->spacing = {20, 10};
    std::vector<engine::Node*> kids;
    for (int i = 0; i < 5; ++i) {
        kids.push_back(Child({7, 7}));
    }
    // Stretched anchors would tie this child's size to the group; the grid must still give it the
    // plain cell size.
    kids[4]->Stretch();
    w.app.Step();
    // 400 wide fits three columns: (400 + 20) / 120 = 3.5.
    EXPECT_EQ(grid->ColumnCount(), 3);
    EXPECT_EQ(InParent(*kids[0]), (Rect{-200, 100, 100, 50}));
    EXPECT_EQ(InParent(*kids[2]), (Rect{40, 100, 100, 50}));
    // The fourth child starts the second row, one cell and one gap lower: 100 - 50 - 10 = 40.
    EXPECT_EQ(InParent(*kids[3]), (Rect{-200, 40, 100, 50}));
    EXPECT_EQ(InParent(*kids[4]), (Rect{-80, 40, 100, 50}));

    grid->columns = 2;
    grid->childAlignment = ChildAlignment::LowerCenter;
    // Rebuild places the children at once, so the changed fields can be checked without another
    // frame.
    grid->Rebuild();
    // Three rows of two, block 220 x 170 at the bottom centre.
    EXPECT_EQ(InParent(*kids[0]), (Rect{-110, -150 + 170 - 50, 100, 50}));
    EXPECT_EQ(InParent(*kids[4]), (Rect{-110, -150, 100, 50}));
}

// A layout may give any width (the fuzzed templates gave 6e34): the count stays a whole number
// of columns, every child on the one row.
TEST_F(LayoutGroupTest, AGridWiderThanAnyColumnCountKeepsItsChildrenOnOneRow) {
    for (const float width : {6e34f, std::numeric_limits<float>::infinity()}) {
        group->SetSizeDelta({width, 300});
        // The second width reuses the grid and the two children of the first pass, so the child
        // count stays two.
        auto* grid = group->GetComponent<engine::GridLayoutGroup>();
        if (!grid) {
            grid = group->AddComponent<engine::GridLayoutGroup>();
            grid->cellSize = {100, 50};
            Child({7, 7});
            Child({7, 7});
        }
        w.app.Step();
        // Two columns are enough to hold both children; the exact count for such widths is left
        // open.
        EXPECT_GE(grid->ColumnCount(), 2) << width;
        EXPECT_EQ(group->children()[0]->position().y, group->children()[1]->position().y) << width;
    }
}

}  // namespace
