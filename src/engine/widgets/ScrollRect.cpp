/*
 * Moves a content node behind a viewport by dragging and gliding, and holds it within limits.
 * Pointer events and Update turn motion into offsets in the viewport's local units; MoveBy carries
 * these through screen space into the content's parent space, and Clamp then measures the result
 * and pulls it back. The velocity is shared: drags write it, Update decays it and Clamp clears it
 * on an axis that hit a limit. Limits are worked out from the current transforms on each call, so
 * a resized node needs no notice.
 */
#include "engine/widgets/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/DrawList.h"
#include "engine/Engine.h"
#include "engine/Node.h"

namespace engine {
namespace {

// Below this speed (viewport units per second) gliding stops.
constexpr float kRestSpeed = 1.0f;
// A finger held still this long before lifting throws nothing.
constexpr double kHoldStillSeconds = 0.1;

// All four corners are mapped because a rotated or mirrored transform changes which of them is
// lowest; the result is the upright box around them.
Rect BoundsOf(const Affine& m, const Rect& r) {
    const Vec2 corners[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.w, r.y}), m.Apply({r.x, r.y + r.h}),
                             m.Apply({r.x + r.w, r.y + r.h})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

// The offset along one axis that brings [lo, lo + size] inside [viewLo, viewLo + viewSize]
// from the far end; `alignHigh` puts content smaller than the view at the high end.
float AxisCorrection(float lo, float size, float viewLo, float viewSize, bool alignHigh) {
    // Content from 0 to 50 in a view from 0 to 200 needs 0 to sit at the low end and 200 - 50 =
    // 150 to sit at the high end.
    if (size <= viewSize) {
        return alignHigh ? (viewLo + viewSize) - (lo + size) : viewLo - lo;
    }
    // Content is larger than the view from here on, so there can be a gap at one end but not at
    // both.
    if (lo > viewLo) {
        return viewLo - lo;
    }
    // With lo -150 and size 300 in a view from 0 to 200, the content ends at 150 and has to move
    // by +50.
    if (lo + size < viewLo + viewSize) {
        return (viewLo + viewSize) - (lo + size);
    }
    return 0;
}

}  // namespace

// The path is resolved anew on each call and no pointer is kept, so a node replaced under the same
// path is picked up. Callers have to handle null.
Node* ScrollRect::content() const {
    if (!node()) {
        return nullptr;
    }
    return contentPath_.empty() ? node()->FindDeep("Content") : node()->Find(contentPath_);
}

Node* ScrollRect::viewport() const {
    if (!node()) {
        return nullptr;
    }
    return viewportPath_.empty() ? node() : node()->Find(viewportPath_);
}

Vec2 ScrollRect::AllowedOffset(const Node& v, Vec2 screenDelta) const {
    Vec2 offset = v.LocalToScreen().Inverse().ApplyVector(screenDelta);
    // The axis is dropped after the conversion, so it is the viewport's own axis that is locked,
    // even when the viewport is rotated on screen.
    if (!horizontal) {
        offset.x = 0;
    }
    if (!vertical) {
        offset.y = 0;
    }
    return offset;
}

bool ScrollRect::Measure(Bounds& out) const {
    Node* c = content();
    Node* v = viewport();
    if (!c || !v) {
        return false;
    }
    // From the content to the screen and back into the viewport, so both rects share one unit even
    // if the nodes differ in scale.
    const Affine contentToViewport = v->LocalToScreen().Inverse() * c->LocalToScreen();
    out.content = BoundsOf(contentToViewport, c->LocalRect());
    out.viewport = v->LocalRect();
    return true;
}

void ScrollRect::MoveBy(Vec2 offset) {
    Node* c = content();
    Node* v = viewport();
    if (!c || !v || !c->parent() || (offset.x == 0 && offset.y == 0)) {
        return;
    }
    // The content's position counts in its parent's units. With the viewport at scale 2 and the
    // parent at scale 4, an offset of 10 is 20 on screen and 5 in the parent.
    const Vec2 screen = v->LocalToScreen().ApplyVector(offset);
    const Vec2 inParent = c->parent()->LocalToScreen().Inverse().ApplyVector(screen);
    c->SetPosition(c->position() + inParent);
}

void ScrollRect::Clamp() {
    Bounds b;
    if (!Measure(b)) {
        return;
    }
    Vec2 fix;
    fix.x = AxisCorrection(b.content.x, b.content.w, b.viewport.x, b.viewport.w, false);
    fix.y = AxisCorrection(b.content.y, b.content.h, b.viewport.y, b.viewport.h, true);
    // Differences this small are rounding from the transforms; acting on them would nudge resting
    // content and end a glide for nothing.
    if (std::fabs(fix.x) < 1e-3f) {
        fix.x = 0;
    }
    if (std::fabs(fix.y) < 1e-3f) {
        fix.y = 0;
    }
    // A correction means a limit was reached: this axis stops while the other may glide on.
    if (fix.x != 0) {
        velocity_.x = 0;
    }
    if (fix.y != 0) {
        velocity_.y = 0;
    }
    MoveBy(fix);
}

float ScrollRect::verticalNormalizedPosition() const {
    Bounds b;
    if (!Measure(b) || b.content.h <= b.viewport.h) {
        return 1;
    }
    // Content 500 high in a view of 200 has 300 to travel: its bottom 300 below the view's gives
    // 1, both bottoms level give 0.
    return (b.viewport.y - b.content.y) / (b.content.h - b.viewport.h);
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    Bounds b;
    if (!Measure(b) || b.content.h <= b.viewport.h) {
        return;
    }
    // The getter's formula solved for the content's bottom: 0.5 with 300 to travel puts it 150
    // below the view's.
    const float wantedBottom = b.viewport.y - std::clamp(value, 0.0f, 1.0f) * (b.content.h - b.viewport.h);
    MoveBy({0, wantedBottom - b.content.y});
}

float ScrollRect::horizontalNormalizedPosition() const {
    Bounds b;
    if (!Measure(b) || b.content.w <= b.viewport.w) {
        // Content that cannot scroll rests at the left, which is 0 here; vertically it rests at
        // the top, which is 1.
        return 0;
    }
    return (b.viewport.x - b.content.x) / (b.content.w - b.viewport.w);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    Bounds b;
    if (!Measure(b) || b.content.w <= b.viewport.w) {
        return;
    }
    const float wantedLeft = b.viewport.x - std::clamp(value, 0.0f, 1.0f) * (b.content.w - b.viewport.w);
    MoveBy({wantedLeft - b.content.x, 0});
}

void ScrollRect::Load(const nlohmann::json& f) {
    horizontal = f.value("horizontal", horizontal);
    vertical = f.value("vertical", vertical);
    inertia = f.value("inertia", inertia);
    decelerationRate = f.value("decelerationRate", decelerationRate);
    contentPath_ = f.value("content", contentPath_);
    viewportPath_ = f.value("viewport", viewportPath_);
}

void ScrollRect::Start() {
    Clamp();
}

void ScrollRect::Update() {
    if (dragging_ || (velocity_.x == 0 && velocity_.y == 0)) {
        return;
    }
    Engine* engine = Engine::Current();
    const float dt = static_cast<float>(engine->time().unscaledDeltaTime);
    MoveBy(velocity_ * dt);
    // The power makes the slowdown independent of the frame rate: at 0.135, two steps of half a
    // second keep about 0.367 each, 0.135 together.
    velocity_ = velocity_ * std::pow(decelerationRate, dt);
    // Exponential decay does not reach zero by itself, so without this cut-off frames would be
    // requested long after the motion can be seen.
    if (velocity_.Length() < kRestSpeed) {
        velocity_ = {};
    }
    Clamp();
    if (velocity_.x != 0 || velocity_.y != 0) {
        engine->RequestFrame();
    }
}

void ScrollRect::LateUpdate() {
    // Catches content or a viewport that was resized or moved by other code. During a drag
    // OnPointer clamps after each move instead.
    if (!dragging_) {
        Clamp();
    }
}

void ScrollRect::Draw(DrawContext& ctx) const {
    Node* v = viewport();
    if (!v) {
        return;
    }
    const Rect box = BoundsOf(v->LocalToScreen(), v->LocalRect());
    Rect clip = box;
    // Inside another clipped area the two boxes are intersected. A box from 0 to 100 against a
    // clip from 150 to 250 would give width -50, hence the floor at zero.
    if (ctx.clipped) {
        const float left = std::max(box.x, ctx.clip.x);
        const float top = std::max(box.y, ctx.clip.y);
        const float right = std::min(box.x + box.w, ctx.clip.x + ctx.clip.w);
        const float bottom = std::min(box.y + box.h, ctx.clip.y + ctx.clip.h);
        clip = {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
    }
    ctx.clipped = true;
    ctx.clip = clip;
}

bool ScrollRect::ChildrenTakeTouchAt(Vec2 screen) const {
    Node* v = viewport();
    return !v || v->LocalRect().Contains(v->LocalToScreen().Inverse().Apply(screen));
}

bool ScrollRect::Handles(PointerEventKind kind) const {
    return kind == PointerEventKind::BeginDrag || kind == PointerEventKind::Drag ||
           kind == PointerEventKind::EndDrag;
}

void ScrollRect::OnPointer(PointerEventKind kind, const PointerEvent& e) {
    Node* v = viewport();
    if (!v) {
        return;
    }
    Engine* engine = Engine::Current();
    const double now = engine ? engine->time().unscaledTime : 0;
    switch (kind) {
        case PointerEventKind::BeginDrag:
            dragging_ = true;
            velocity_ = {};
            lastDragTime_ = now;
            // The movement before the drag began counts too: the content stays under the finger.
            MoveBy(AllowedOffset(*v, e.position - e.pressPosition - e.delta));
            Clamp();
            break;
        case PointerEventKind::Drag: {
            const Vec2 offset = AllowedOffset(*v, e.delta);
            MoveBy(offset);
            Clamp();
            const double dt = now - lastDragTime_;
            // Two drag events in one frame carry the same time; the earlier speed then stays, as
            // dividing by zero would spoil it.
            if (dt > 0) {
                velocity_ = offset / static_cast<float>(dt);
            }
            lastDragTime_ = now;
            break;
        }
        case PointerEventKind::EndDrag:
            dragging_ = false;
            // While a finger rests no Drag comes, so the velocity still holds the last movement's
            // speed. The time since then decides: lifting after 0.02 seconds glides, after 0.25 it
            // does not.
            if (!inertia || now - lastDragTime_ > kHoldStillSeconds) {
                velocity_ = {};
            }
            break;
        default:
            break;
    }
}

}  // namespace engine
