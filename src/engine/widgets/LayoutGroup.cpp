/*
 * Places a node's active children inside its padded rect, with y growing upwards. Each Rebuild
 * collects the children, measures the block they form, uses AlignmentFractions to share out the
 * free space, then steps through them and passes each top-left corner to PlaceTopLeft. Rows and
 * columns take the children's sizes as they are, while the grid sets them first. No layout result
 * is kept between calls, so a Rebuild always works from the current children.
 */
#include "engine/widgets/LayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/widgets/WidgetFields.h"

namespace engine {
namespace {

// Inactive and destroyed children take no slot, so the others close the gap. The pointers are
// borrowed from the node and must not outlive its children.
std::vector<Node*> ActiveChildren(const Node& n) {
    std::vector<Node*> out;
    for (const auto& c : n.children()) {
        if (c->activeSelf() && !c->IsDestroyed()) {
            out.push_back(c.get());
        }
    }
    return out;
}

ChildAlignment ReadAlignment(const std::string& s, ChildAlignment fallback) {
    static const std::map<std::string, ChildAlignment> names = {
        {"UpperLeft", ChildAlignment::UpperLeft},       {"UpperCenter", ChildAlignment::UpperCenter},
        {"UpperRight", ChildAlignment::UpperRight},     {"MiddleLeft", ChildAlignment::MiddleLeft},
        {"MiddleCenter", ChildAlignment::MiddleCenter}, {"MiddleRight", ChildAlignment::MiddleRight},
        {"LowerLeft", ChildAlignment::LowerLeft},       {"LowerCenter", ChildAlignment::LowerCenter},
        {"LowerRight", ChildAlignment::LowerRight}};
    const auto it = names.find(s);
    if (it == names.end()) {
        LogWarning("layout group: unknown child alignment '" + s + "'");
        return fallback;
    }
    return it->second;
}

}  // namespace

void LayoutGroup::Load(const nlohmann::json& f) {
    if (const auto it = f.find("padding"); it != f.end() && it->is_object()) {
        // A side missing from the object keeps its present value.
        padding.left = it->value("left", padding.left);
        padding.right = it->value("right", padding.right);
        padding.top = it->value("top", padding.top);
        padding.bottom = it->value("bottom", padding.bottom);
    }
    if (f.contains("childAlignment")) {
        childAlignment = ReadAlignment(f["childAlignment"].get<std::string>(), childAlignment);
    }
}

Rect LayoutGroup::Inner() const {
    const Rect r = node()->LocalRect();
    return {r.x + padding.left, r.y + padding.bottom, r.w - padding.left - padding.right,
            r.h - padding.top - padding.bottom};
}

// Relies on ChildAlignment being declared row by row from the top, three to a row. MiddleRight is
// 5: 5 % 3 = 2 gives x = 1, and 5 / 3 = 1 gives y = 0.5. Reordering the enum would change these
// results.
Vec2 LayoutGroup::AlignmentFractions() const {
    const int index = static_cast<int>(childAlignment);
    return {static_cast<float>(index % 3) / 2.0f, 1.0f - static_cast<float>(index / 3) / 2.0f};
}

void LayoutGroup::PlaceTopLeft(Node& child, Vec2 topLeft) {
    // Inverse of the rect transform: the child's pivot goes where its top-left corner lands.
    const Node& parent = *child.parent();
    const Rect pr = parent.LocalRect();
    // The anchors span a box in the parent's rect, and the pivot's fraction of that box is the
    // point from which the child's position is measured.
    const Vec2 boxMin{pr.x + child.anchorMin().x * pr.w, pr.y + child.anchorMin().y * pr.h};
    const Vec2 boxMax{pr.x + child.anchorMax().x * pr.w, pr.y + child.anchorMax().y * pr.h};
    const Vec2 reference = boxMin + (boxMax - boxMin).Scale(child.pivot());
    const Vec2 size = child.Size();
    // The pivot is a fraction from the bottom-left, but the target is the top edge: a child 40
    // high with pivot y 0.25 has its pivot 30 below the top.
    const Vec2 pivotPoint{topLeft.x + child.pivot().x * size.x, topLeft.y - (1 - child.pivot().y) * size.y};
    child.SetPosition(pivotPoint - reference);
}

void HorizontalLayoutGroup::Rebuild() {
    const std::vector<Node*> kids = ActiveChildren(*node());
    float total = 0;
    float tallest = 0;
    for (Node* k : kids) {
        total += k->Size().x;
        tallest = std::max(tallest, k->Size().y);
    }
    // There is one gap fewer than children; the max keeps an empty list from wrapping the unsigned
    // count.
    total += spacing * static_cast<float>(std::max<size_t>(kids.size(), 1) - 1);
    const Rect in = Inner();
    const Vec2 align = AlignmentFractions();
    // Free space may be negative: a centred row of 400 in a width of 300 starts 50 left of the
    // inner rect and overhangs both sides equally.
    float x = in.x + (in.w - total) * align.x;
    for (Node* k : kids) {
        const Vec2 size = k->Size();
        // Each child is aligned vertically by its own height, not by that of the row.
        const float top = in.y + in.h - (in.h - size.y) * (1 - align.y);
        PlaceTopLeft(*k, {x, top});
        x += size.x + spacing;
    }
}

void HorizontalLayoutGroup::Load(const nlohmann::json& f) {
    LayoutGroup::Load(f);
    spacing = f.value("spacing", spacing);
}

void VerticalLayoutGroup::Rebuild() {
    const std::vector<Node*> kids = ActiveChildren(*node());
    float total = 0;
    for (Node* k : kids) {
        total += k->Size().y;
    }
    total += spacing * static_cast<float>(std::max<size_t>(kids.size(), 1) - 1);
    const Rect in = Inner();
    const Vec2 align = AlignmentFractions();
    // With a fraction of 1 the column starts at the top edge; with 0 it starts lower by the whole
    // free height, so its end meets the bottom edge.
    float top = in.y + in.h - (in.h - total) * (1 - align.y);
    for (Node* k : kids) {
        const Vec2 size = k->Size();
        PlaceTopLeft(*k, {in.x + (in.w - size.x) * align.x, top});
        top -= size.y + spacing;
    }
}

void VerticalLayoutGroup::Load(const nlohmann::json& f) {
    LayoutGroup::Load(f);
    spacing = f.value("spacing", spacing);
}

int GridLayoutGroup::ColumnCount() const {
    if (columns > 0) {
        return columns;
    }
    const float step = cellSize.x + spacing.x;
    if (step <= 0) {
        return 1;
    }
    // A row has one gap fewer than cells, so one gap is added to the width: 320 with cells of 100
    // and gaps of 10 gives 330 / 110 = 3. The small addition keeps an exact fit from rounding
    // down.
    const float fit = std::floor((Inner().w + spacing.x) / step + 1e-4f);
    // Bounded before it becomes an int, which cannot hold the count of a huge or infinite width.
    constexpr float kMostColumns = 1e6f;
    // The negated test also catches NaN, which fails every comparison.
    if (!(fit >= 1)) {
        return 1;
    }
    return static_cast<int>(std::min(fit, kMostColumns));
}

void GridLayoutGroup::Rebuild() {
    const std::vector<Node*> kids = ActiveChildren(*node());
    // With no children the column count below would be 0 and the row count would divide by it.
    if (kids.empty()) {
        return;
    }
    // Capping the columns at the number of children lets a short single row be aligned by its real
    // width. Rows round up: 7 children in 3 columns give 9 / 3 = 3.
    const int cols = std::min(ColumnCount(), static_cast<int>(kids.size()));
    const int rows = (static_cast<int>(kids.size()) + cols - 1) / cols;
    const float blockW = static_cast<float>(cols) * cellSize.x + static_cast<float>(cols - 1) * spacing.x;
    const float blockH = static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y;
    const Rect in = Inner();
    const Vec2 align = AlignmentFractions();
    const float left = in.x + (in.w - blockW) * align.x;
    const float top = in.y + in.h - (in.h - blockH) * (1 - align.y);
    const Vec2 parentSize = node()->Size();
    for (size_t i = 0; i < kids.size(); ++i) {
        Node* k = kids[i];
        const int col = static_cast<int>(i) % cols;
        const int row = static_cast<int>(i) / cols;
        // The size delta comes on top of the anchor span, so that span is taken off: a child
        // stretched across a parent 300 wide needs -200 for a cell of 100. This must precede
        // PlaceTopLeft, which reads the child's size.
        k->SetSizeDelta(cellSize - (k->anchorMax() - k->anchorMin()).Scale(parentSize));
        PlaceTopLeft(*k, {left + static_cast<float>(col) * (cellSize.x + spacing.x),
                          top - static_cast<float>(row) * (cellSize.y + spacing.y)});
    }
}

void GridLayoutGroup::Load(const nlohmann::json& f) {
    LayoutGroup::Load(f);
    if (f.contains("cellSize")) {
        cellSize = ReadVec2(f["cellSize"], cellSize);
    }
    if (f.contains("spacing")) {
        spacing = ReadVec2(f["spacing"], spacing);
    }
    columns = f.value("columns", columns);
}

}  // namespace engine
