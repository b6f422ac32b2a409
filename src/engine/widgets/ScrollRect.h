#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Node;

// A scroll view: dragging anywhere on it moves its content along the allowed axes, and the
// content is held so that it always covers the viewport (content smaller than the viewport
// sits at its top-left). After a drag the content glides on and slows down (`inertia`).
// What its children draw is clipped to the viewport's rect, and outside it they take no touch. The node needs
// a touch target (an Image or a TouchArea) for drags that start between the items.
class ScrollRect : public Component {
public:
    bool horizontal = false;
    bool vertical = true;
    bool inertia = true;
    // Fraction of the speed kept after one second of gliding.
    float decelerationRate = 0.135f;

    // Node paths from this node: the moving content ("Content" found anywhere below unless
    // set) and the viewport ("" is this node).
    void SetContent(const std::string& path) { contentPath_ = path; }
    void SetViewport(const std::string& path) { viewportPath_ = path; }
    Node* content() const;
    Node* viewport() const;

    // 0 at the bottom (left) end, 1 at the top (right) end; 1 vertically when nothing can scroll.
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value);
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value);
    Vec2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {}; }
    // Pulls the content back inside its limits.
    void Clamp();

    void Load(const nlohmann::json& fields) override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void Draw(DrawContext& ctx) const override;
    bool ChildrenTakeTouchAt(Vec2 screen) const override;
    bool Handles(PointerEventKind kind) const override;
    void OnPointer(PointerEventKind kind, const PointerEvent& event) override;

private:
    struct Bounds {
        Rect content;   // in viewport units
        Rect viewport;  // in viewport units
    };
    bool Measure(Bounds& out) const;
    // A screen movement in viewport units, on the allowed axes only.
    Vec2 AllowedOffset(const Node& viewport, Vec2 screenDelta) const;
    // Moves the content by an offset given in viewport units.
    void MoveBy(Vec2 viewportOffset);

    std::string contentPath_;
    std::string viewportPath_;
    bool dragging_ = false;
    Vec2 velocity_;  // viewport units per second
    double lastDragTime_ = 0;
};

}  // namespace engine
