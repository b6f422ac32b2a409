#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Node;

// Where a block of children sits inside the padded rect when it is smaller.
enum class ChildAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct Padding {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
};

// Base of the layout groups: places the node's active children every frame before drawing
// (and at once with Rebuild). The children keep their anchors and sizes unless the group says
// otherwise; their scale is not counted.
class LayoutGroup : public Component {
public:
    Padding padding;
    ChildAlignment childAlignment = ChildAlignment::UpperLeft;

    // Places the children now.
    virtual void Rebuild() = 0;

    void Start() override { Rebuild(); }
    void LateUpdate() override { Rebuild(); }
    void Load(const nlohmann::json& fields) override;

protected:
    // The inner rect of the node (its rect less the padding), in its own units.
    Rect Inner() const;
    // Alignment as fractions: 0 left / bottom, 0.5 centre, 1 right / top.
    Vec2 AlignmentFractions() const;
    // Puts the child so that its rect's top-left corner is at `topLeft` (this node's units).
    static void PlaceTopLeft(Node& child, Vec2 topLeft);
};

// Children in a row, left to right, `spacing` apart.
class HorizontalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    void Rebuild() override;
    void Load(const nlohmann::json& fields) override;
};

// Children in a column, top to bottom, `spacing` apart.
class VerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    void Rebuild() override;
    void Load(const nlohmann::json& fields) override;
};

// Children in cells of `cellSize`, row by row from the top-left. `columns` fixes the number of
// columns; 0 fits as many as the width allows. Each child is sized to the cell.
class GridLayoutGroup : public LayoutGroup {
public:
    Vec2 cellSize{100, 100};
    Vec2 spacing;
    int columns = 0;
    void Rebuild() override;
    void Load(const nlohmann::json& fields) override;
    int ColumnCount() const;
};

}  // namespace engine
