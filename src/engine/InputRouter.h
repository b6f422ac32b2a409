#pragma once

#include <functional>
#include <map>
#include <vector>

#include "engine/Input.h"
#include "engine/Node.h"

namespace engine {

// Turns raw pointer events into pointer events on nodes: down, up, click, begin drag, drag and
// end drag go to the topmost node under the pointer that takes touches (bubbling up to the
// nearest node that handles that kind). A press becomes a drag once the pointer has moved past
// kDragThresholdPixels; a drag cancels the click.
class InputRouter {
public:
    // `layers` in drawing order (last drawn is topmost).
    void Handle(const InputEvent& e, const std::vector<Node*>& layers);
    // Drops a node that is being destroyed from every pointer in progress.
    void Forget(const Node* node);
    void CancelAll();
    bool AnyPressed() const { return !pointers_.empty(); }

    // The topmost node that takes touches at a screen point, or null.
    static Node* HitTest(Vec2 screen, const std::vector<Node*>& layers);

private:
    struct Pointer {
        Node::Ref press;  // handler of Down/Up
        Node::Ref click;  // handler of Click
        Node::Ref drag;   // handler of the drag events
        Vec2 pressPosition;
        Vec2 lastPosition;
        bool dragging = false;
    };
    void Send(const Node::Ref& target, PointerEventKind kind, const PointerEvent& e);

    std::map<int, Pointer> pointers_;
};

// The nearest node from `node` upwards whose enabled component handles `kind`.
Node* FindHandler(Node* node, PointerEventKind kind);

}  // namespace engine
