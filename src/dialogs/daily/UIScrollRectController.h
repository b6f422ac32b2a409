#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Task.h"

namespace engine {
class Node;
class ScrollRect;
}  // namespace engine

namespace dialogs {

// Turns a scroll view into horizontal pages that snap, each page optionally scrolling
// vertically, with one direction chosen per gesture. It sits on the scroll view's node, before
// the ScrollRect, and steers it: each gesture moves either the strip of pages or the current
// page's content, and a horizontal gesture ends on the next page, the previous one, or back on
// its own.
//   {"type": "UIScrollRectController", "horizontalScrollArea": "Strip",
//    "verticalScrollAreas": ["Page1/Content", "Page2/Content"], "ui_Titles": ["Title1", "Title2"],
//    "ui_Toggles": ["Dot1", "Dot2"], "containVertical": false, "itemSpacing": 10, "itemHeight": 200}
// The strip's path goes from the controller's node, the areas' from the strip, and the titles'
// and page marks' from the controller's parent (they sit beside the view, outside its clip).
class UIScrollRectController : public engine::Component {
public:
    // Each page is this wide, and so is the view.
    static constexpr float kPageWidth = 620;
    // A drag must pass this share of the step between two pages to turn the page.
    static constexpr float kTurnShare = 0.01f;
    // Rows of a vertical page kept shown below the first visible one.
    static constexpr int kShownRows = 8;
    static constexpr float kDefaultRowPitch = 210;

    bool containVertical = false;
    engine::ScrollRect* mScrollRect = nullptr;
    engine::Node* horizontalScrollArea = nullptr;
    std::vector<engine::Node*> verticalScrollAreas;
    std::vector<engine::Node*> ui_Titles;
    std::vector<engine::Node*> ui_Toggles;
    float itemSpacing = 0;
    float itemHeight = 0;
    std::vector<float> pagePositions;
    int currentPagePositionsIndex = 0;
    engine::Vec2 beginDragPosition;
    engine::Vec2 currentDragPosition;

    void SetPageNum(int num);
    // Moves to page k (clamped) in six frames.
    void MoveToPage(int k);
    int PageCount() const { return static_cast<int>(pagePositions.size()); }

    void Load(const nlohmann::json& fields) override;
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    bool Handles(engine::PointerEventKind kind) const override;
    void OnPointer(engine::PointerEventKind kind, const engine::PointerEvent& event) override;

private:
    enum class Moving { Nothing, Strip, Page };

    engine::Task Move(int k);
    void ChooseDirection(engine::Vec2 position);
    void ShowPageMarks();
    void CullRows(engine::Node& page) const;
    void Steer(Moving what);

    std::string stripPath_;
    std::vector<std::string> areaPaths_;
    std::vector<std::string> titlePaths_;
    std::vector<std::string> togglePaths_;
    Moving moving_ = Moving::Strip;
    bool directionChosen_ = false;
    engine::TaskHandle move_;
    int cullPage_ = 0;
};

}  // namespace dialogs
