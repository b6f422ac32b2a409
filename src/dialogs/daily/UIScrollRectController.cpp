/*
 * Pages a strip sideways by switching which node the ScrollRect scrolls and along which axis.
 * Awake binds the nodes, and Start finds the ScrollRect, lays out the pages and moves to the
 * first. During a drag, OnPointer picks an axis through ChooseDirection and Steer; at the end of a
 * sideways drag it chooses a page for the Move task to glide to. The state in moving_ links the
 * two, as Move gives up when it finds Nothing there. Separately, LateUpdate can hide page rows
 * that are out of view.
 */
#include "dialogs/daily/UIScrollRectController.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/Node.h"
#include "engine/template/Template.h"
#include "engine/widgets/ScrollRect.h"

namespace dialogs {
namespace {

// Entries that are not strings are skipped, and a missing key or a value that is not an array
// gives an empty list.
std::vector<std::string> Paths(const nlohmann::json& fields, const char* key) {
    std::vector<std::string> paths;
    if (const auto it = fields.find(key); it != fields.end() && it->is_array()) {
        for (const auto& entry : *it) {
            if (entry.is_string()) {
                paths.push_back(entry.get<std::string>());
            }
        }
    }
    return paths;
}

// The path of `node` from `root`, for the scroll view's content.
std::string PathFrom(const engine::Node* root, const engine::Node* node) {
    // Climbs from the node to the root, putting each parent's name in front, so a Content node
    // inside Page1 gives "Page1/Content". The root's own name is left out.
    std::string path;
    for (const engine::Node* n = node; n && n != root; n = n->parent()) {
        path = path.empty() ? n->name() : n->name() + "/" + path;
    }
    return path;
}

}  // namespace

void UIScrollRectController::Load(const nlohmann::json& f) {
    containVertical = f.value("containVertical", containVertical);
    itemSpacing = f.value("itemSpacing", itemSpacing);
    itemHeight = f.value("itemHeight", itemHeight);
    stripPath_ = f.value("horizontalScrollArea", stripPath_);
    areaPaths_ = Paths(f, "verticalScrollAreas");
    titlePaths_ = Paths(f, "ui_Titles");
    togglePaths_ = Paths(f, "ui_Toggles");
}

void UIScrollRectController::Awake() {
    horizontalScrollArea = engine::Bind(node(), stripPath_);
    for (const std::string& path : areaPaths_) {
        // Without a strip there is nothing to bind the areas from, so the list stays empty and
        // Start sets zero pages.
        if (engine::Node* area = horizontalScrollArea ? engine::Bind(horizontalScrollArea, path) : nullptr) {
            verticalScrollAreas.push_back(area);
        }
    }
    // Titles and page marks sit beside the scroll view, outside what it clips.
    const engine::Node* beside = node()->parent() ? node()->parent() : node();
    for (const std::string& path : titlePaths_) {
        if (engine::Node* title = engine::Bind(beside, path)) {
            ui_Titles.push_back(title);
        }
    }
    for (const std::string& path : togglePaths_) {
        if (engine::Node* toggle = engine::Bind(beside, path)) {
            ui_Toggles.push_back(toggle);
        }
    }
}

void UIScrollRectController::Start() {
    // The scroll view comes after this component on the node, so it is attached by now only.
    mScrollRect = node()->GetComponent<engine::ScrollRect>();
    // The page positions must exist before the move, since Move returns at once while they are
    // empty and the page marks would not be set.
    SetPageNum(static_cast<int>(verticalScrollAreas.size()));
    MoveToPage(0);
}

void UIScrollRectController::SetPageNum(int num) {
    if (!horizontalScrollArea) {
        return;
    }
    const auto& pages = horizontalScrollArea->children();
    for (size_t i = 0; i < pages.size(); ++i) {
        pages[i]->SetPosition({kPageWidth * static_cast<float>(i), 0});
        pages[i]->SetActive(static_cast<int>(i) < num);
    }
    horizontalScrollArea->SetSizeDelta(
        {kPageWidth * static_cast<float>(num), horizontalScrollArea->sizeDelta().y});
    pagePositions.clear();
    for (int i = 0; i < num; ++i) {
        // Normalized scroll positions run from 0 to 1 over the strip, so three pages rest at 0,
        // 0.5 and 1. A single page has nowhere to scroll and stays at 0, which also avoids
        // dividing by zero.
        pagePositions.push_back(num > 1 ? static_cast<float>(i) / static_cast<float>(num - 1) : 0.0f);
    }
    Steer(Moving::Strip);
}

// Sets the axis flags and the content together, so the ScrollRect never scrolls the strip
// vertically or a page sideways. Nothing turns both axes off and leaves the content as it was.
void UIScrollRectController::Steer(Moving what) {
    moving_ = what;
    if (!mScrollRect) {
        return;
    }
    mScrollRect->horizontal = what == Moving::Strip;
    mScrollRect->vertical = what == Moving::Page;
    if (what == Moving::Strip) {
        mScrollRect->SetContent(PathFrom(node(), horizontalScrollArea));
    } else if (what == Moving::Page &&
               currentPagePositionsIndex < static_cast<int>(verticalScrollAreas.size())) {
        mScrollRect->SetContent(PathFrom(node(), verticalScrollAreas[currentPagePositionsIndex]));
    }
}

bool UIScrollRectController::Handles(engine::PointerEventKind kind) const {
    return kind == engine::PointerEventKind::BeginDrag || kind == engine::PointerEventKind::Drag ||
           kind == engine::PointerEventKind::EndDrag;
}

void UIScrollRectController::OnPointer(engine::PointerEventKind kind, const engine::PointerEvent& e) {
    switch (kind) {
        case engine::PointerEventKind::BeginDrag:
            // A drag begins once the finger has travelled past the drag threshold, so the
            // direction is known from the press point already; the scroll view, which hears this
            // event after this component, then catches up with the finger on that axis only.
            beginDragPosition = e.pressPosition;
            // Forgets the last gesture's axis; otherwise ChooseDirection would keep it and leave
            // this drag without one.
            directionChosen_ = false;
            Steer(Moving::Nothing);
            ChooseDirection(e.position);
            break;
        case engine::PointerEventKind::Drag:
            ChooseDirection(e.position);
            break;
        case engine::PointerEventKind::EndDrag: {
            beginDragPosition = {};
            currentDragPosition = {};
            // Read before the flag is cleared on the next line. A vertical drag ends below without
            // a page move.
            const bool horizontal = moving_ == Moving::Strip && directionChosen_;
            directionChosen_ = false;
            if (!horizontal || !mScrollRect || pagePositions.empty()) {
                break;
            }
            const int current = std::clamp(currentPagePositionsIndex, 0, PageCount() - 1);
            int target = current;
            if (PageCount() > 1) {
                const float diff = mScrollRect->horizontalNormalizedPosition() - pagePositions[current];
                const float step = pagePositions[1] - pagePositions[0];
                // With three pages the step is 0.5, so a shift of 0.005 turns the page. That is
                // about 6 units of the 1240 the strip can travel. A smaller shift moves back to
                // the current page.
                if (std::fabs(diff) >= kTurnShare * step) {
                    target = diff > 0 ? current + 1 : current - 1;
                }
            }
            // The target may be -1 or one past the last page here; Move clamps it.
            MoveToPage(target);
            break;
        }
        default:
            break;
    }
}

void UIScrollRectController::ChooseDirection(engine::Vec2 position) {
    currentDragPosition = position;
    const engine::Vec2 moved = currentDragPosition - beginDragPosition;
    // The first measurable movement fixes the axis until the drag ends. A drag that is exactly
    // diagonal counts as vertical.
    if (!directionChosen_ && moved.x * moved.x + moved.y * moved.y >= 1e-10f) {
        directionChosen_ = true;
        Steer(std::fabs(moved.x) > std::fabs(moved.y) ? Moving::Strip : Moving::Page);
    }
}

void UIScrollRectController::MoveToPage(int k) {
    // Stops the earlier task first, so that two moves don't write the scroll position in the same
    // frames.
    move_.Stop();
    move_ = node()->StartTask(Move(k));
}

engine::Task UIScrollRectController::Move(int k) {
    if (pagePositions.empty()) {
        co_return;
    }
    k = std::clamp(k, 0, PageCount() - 1);
    // Each share applies to the distance still left, so the glide slows down: 0.5, 0.2, 0.06,
    // 0.012 and 0.0012 of the way remain, and the last share of 1 lands exactly on the page.
    for (const float t : {0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f}) {
        if (moving_ == Moving::Nothing || !mScrollRect) {
            if (mScrollRect) {
                // The index changes only after the loop, so an interrupted move returns the strip
                // to the page it was leaving.
                mScrollRect->SetHorizontalNormalizedPosition(pagePositions[currentPagePositionsIndex]);
            }
            co_return;
        }
        Steer(Moving::Strip);
        // Stops the view's own motion, which would otherwise work against the position set here.
        mScrollRect->StopMovement();
        const float position = mScrollRect->horizontalNormalizedPosition();
        mScrollRect->SetHorizontalNormalizedPosition(position + (pagePositions[k] - position) * t);
        co_await engine::NextFrame();
    }
    currentPagePositionsIndex = k;
    ShowPageMarks();
}

void UIScrollRectController::ShowPageMarks() {
    for (size_t i = 0; i < ui_Titles.size(); ++i) {
        ui_Titles[i]->SetActive(static_cast<int>(i) == currentPagePositionsIndex);
    }
    for (size_t i = 0; i < ui_Toggles.size(); ++i) {
        engine::Node* marker = ui_Toggles[i];
        // Marks beyond the page count are hidden; on the others the first child is the highlight,
        // shown for the current page alone.
        marker->SetActive(static_cast<int>(i) < PageCount());
        if (!marker->children().empty()) {
            marker->children().front()->SetActive(static_cast<int>(i) == currentPagePositionsIndex);
        }
    }
}

void UIScrollRectController::LateUpdate() {
    if (!containVertical || verticalScrollAreas.empty()) {
        return;
    }
    // One page a frame.
    cullPage_ = (cullPage_ + 1) % static_cast<int>(verticalScrollAreas.size());
    CullRows(*verticalScrollAreas[cullPage_]);
}

void UIScrollRectController::CullRows(engine::Node& page) const {
    float pitch = itemSpacing + itemHeight;
    if (pitch <= 0) {
        pitch = kDefaultRowPitch;
    }
    // The content's offset from its resting place at the top.
    const int rows = std::max(0, static_cast<int>(page.position().y / pitch));
    const auto& kids = page.children();
    for (size_t r = 0; r < kids.size(); ++r) {
        const int row = static_cast<int>(r);
        if (!kids[r]->children().empty()) {
            // Switches the row's first child and leaves the row node itself active.
            kids[r]->children().front()->SetActive(row >= rows && row < rows + kShownRows);
        }
    }
}

}  // namespace dialogs
