/*
 * Finds the node under a touch and delivers pointer events to the components that handle them. A
 * press picks its handlers once and stores them as weak references under the pointer's id; later
 * moves and the release go to those stored nodes, wherever the pointer is by then. Send checks
 * that a target is still alive and active, since game code run by an earlier event may have
 * destroyed or hidden it.
 */
#include "engine/InputRouter.h"

#include "engine/Canvas.h"

namespace engine {
namespace {

bool BlocksNothing(const Node& n) {
    const auto* group = n.GetComponent<CanvasGroup>();
    return group && !group->blocksRaycasts;
}

// The first enabled raycast target settles the answer: the test uses the node's own rect, so
// further components could not change it.
bool TakesTouchAt(const Node& n, Vec2 screen) {
    for (const auto& c : n.components()) {
        if (c->enabled && c->RaycastTarget()) {
            const Vec2 local = n.LocalToScreen().Inverse().Apply(screen);
            return n.LocalRect().Contains(local);
        }
    }
    return false;
}

Node* HitInSubtree(Node& n, Vec2 screen) {
    // Rejects the whole subtree, not just this node, so children of a hidden or non-blocking node
    // are never tried.
    if (!n.activeSelf() || n.IsDestroyed() || BlocksNothing(n)) {
        return nullptr;
    }
    const auto& kids = n.children();
    for (const auto& c : n.components()) {
        // A component can refuse touches for its children at this point; the node itself may still
        // take them.
        if (c->enabled && !c->ChildrenTakeTouchAt(screen)) {
            return TakesTouchAt(n, screen) ? &n : nullptr;
        }
    }
    // Later children are drawn on top, so they are asked first, and the node itself comes after
    // its children.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        if (Node* hit = HitInSubtree(**it, screen)) {
            return hit;
        }
    }
    return TakesTouchAt(n, screen) ? &n : nullptr;
}

}  // namespace

Node* FindHandler(Node* node, PointerEventKind kind) {
    for (Node* n = node; n; n = n->parent()) {
        for (const auto& c : n->components()) {
            if (c->enabled && c->Handles(kind)) {
                return n;
            }
        }
    }
    return nullptr;
}

Node* InputRouter::HitTest(Vec2 screen, const std::vector<Node*>& layers) {
    for (auto it = layers.rbegin(); it != layers.rend(); ++it) {
        // HitInSubtree looks only at flags from the layer downwards; this check also covers the
        // layer's ancestors.
        if ((*it)->activeInHierarchy()) {
            if (Node* hit = HitInSubtree(**it, screen)) {
                return hit;
            }
        }
    }
    return nullptr;
}

void InputRouter::Send(const Node::Ref& target, PointerEventKind kind, const PointerEvent& e) {
    Node* n = target.get();
    if (!n || !n->activeInHierarchy()) {
        return;
    }
    // Copy: a handler may add components or destroy the node.
    std::vector<Component*> handlers;
    for (const auto& c : n->components()) {
        if (c->enabled && c->Handles(kind)) {
            handlers.push_back(c.get());
        }
    }
    // The target may be a reference into pointers_, which Forget can empty while a handler runs;
    // this copy still tells whether the node lives.
    Node::Ref keep = target;
    for (Component* c : handlers) {
        if (!keep.get() || keep->IsDestroyed()) {
            return;
        }
        c->OnPointer(kind, e);
    }
}

void InputRouter::Handle(const InputEvent& e, const std::vector<Node*>& layers) {
    PointerEvent pe;
    pe.pointerId = e.pointerId;
    pe.position = e.position;
    switch (e.kind) {
        case InputKind::PointerDown: {
            Pointer p;
            Node* hit = HitTest(e.position, layers);
            // Each kind is resolved on its own, so a press on a button inside a list can give the
            // click to the button and the drag to the list.
            if (Node* h = FindHandler(hit, PointerEventKind::Down)) {
                p.press = h->GetRef();
            }
            if (Node* h = FindHandler(hit, PointerEventKind::Click)) {
                p.click = h->GetRef();
            }
            if (Node* h = FindHandler(hit, PointerEventKind::Drag)) {
                p.drag = h->GetRef();
            }
            p.pressPosition = p.lastPosition = e.position;
            pe.pressPosition = e.position;
            // Stored before Down is sent, so that Forget can reach this entry if the handler
            // destroys a node.
            pointers_[e.pointerId] = p;
            Send(p.press, PointerEventKind::Down, pe);
            break;
        }
        case InputKind::PointerMove: {
            auto it = pointers_.find(e.pointerId);
            if (it == pointers_.end()) {
                return;
            }
            Pointer& p = it->second;
            pe.pressPosition = p.pressPosition;
            pe.delta = e.position - p.lastPosition;
            // Measured from the press, so slow movement adds up. From (100, 100), a move to (106,
            // 108) is exactly 10 pixels and no drag yet; (107, 108) is about 10.6 and starts one.
            if (!p.dragging && p.drag && (e.position - p.pressPosition).Length() > kDragThresholdPixels) {
                p.dragging = true;
                pe.dragging = true;
                Send(p.drag, PointerEventKind::BeginDrag, pe);
            }
            p.lastPosition = e.position;
            // Tested again because a BeginDrag handler may destroy the node, and Forget then
            // clears the flag. Otherwise the event that starts a drag also sends the first Drag.
            if (p.dragging) {
                pe.dragging = true;
                Send(p.drag, PointerEventKind::Drag, pe);
            }
            break;
        }
        case InputKind::PointerUp: {
            auto it = pointers_.find(e.pointerId);
            if (it == pointers_.end()) {
                return;
            }
            // Copied and erased first, so handlers of Up, EndDrag and Click already find this
            // pointer released.
            Pointer p = it->second;
            pointers_.erase(it);
            pe.pressPosition = p.pressPosition;
            pe.delta = e.position - p.lastPosition;
            pe.dragging = p.dragging;
            Send(p.press, PointerEventKind::Up, pe);
            if (p.dragging) {
                Send(p.drag, PointerEventKind::EndDrag, pe);
            } else if (p.click) {
                Node* over = FindHandler(HitTest(e.position, layers), PointerEventKind::Click);
                // The click needs the same handler at release as at press; sliding between two
                // children of one button still counts.
                if (over == p.click.get()) {
                    Send(p.click, PointerEventKind::Click, pe);
                }
            }
            break;
        }
        default:
            break;
    }
}

// Compares addresses, so it must run while the references still yield the node, before its
// destructor clears the token.
void InputRouter::Forget(const Node* node) {
    for (auto& [id, p] : pointers_) {
        if (p.press.get() == node) {
            p.press = {};
        }
        if (p.click.get() == node) {
            p.click = {};
        }
        if (p.drag.get() == node) {
            p.drag = {};
            p.dragging = false;
        }
    }
}

// Sends no Up or EndDrag; later moves and releases of these pointers find no entry and are
// ignored.
void InputRouter::CancelAll() {
    pointers_.clear();
}

}  // namespace engine
