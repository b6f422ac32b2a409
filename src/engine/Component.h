#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/Input.h"

namespace engine {

class Node;
class DrawContext;

// Behaviour attached to a node. The loop calls the hooks of components on active nodes.
class Component {
public:
    virtual ~Component() = default;

    Node* node() const { return node_; }
    bool started() const { return started_; }
    bool enabled = true;

    // Runs once, when the component is attached.
    virtual void Awake() {}
    // Runs once, before the first Update the component receives.
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    // Runs when the node is destroyed (also when its parent is).
    virtual void OnDestroy() {}
    // App sent to the background (true) or back to the front (false).
    virtual void OnApplicationPause(bool /*paused*/) {}

    // Reads the fields of the component from its template entry.
    virtual void Load(const nlohmann::json& /*fields*/) {}

    // Drawing: add commands for this component. Called in drawing order.
    virtual void Draw(DrawContext& /*ctx*/) const {}

    // Whether a pointer over the node's rect hits this node.
    virtual bool RaycastTarget() const { return false; }
    // Whether the node's children may take a pointer at this screen point (false where a
    // component clips them away).
    virtual bool ChildrenTakeTouchAt(Vec2 /*screen*/) const { return true; }

    // Pointer handlers: a component that handles a kind answers true for it; events of that
    // kind bubble up to the nearest node with a handler.
    virtual bool Handles(PointerEventKind /*kind*/) const { return false; }
    virtual void OnPointer(PointerEventKind /*kind*/, const PointerEvent& /*event*/) {}

    void MarkStarted() { started_ = true; }

private:
    friend class Node;
    Node* node_ = nullptr;
    bool started_ = false;
};

}  // namespace engine
