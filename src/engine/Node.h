#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Affine.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Task.h"

namespace engine {

// A scene object: a name, children in drawing order, components, and a rect transform.
// Positions are in the parent's units with y upwards. With the default anchors (both at the
// parent's centre) `position` is the offset of the pivot from the parent's centre.
class Node {
public:
    explicit Node(std::string name = "Node");
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // Hierarchy.
    Node* parent() const { return parent_; }
    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
    Node* AddChild(std::unique_ptr<Node> child);
    Node* CreateChild(const std::string& name);
    // Moves this node under `newParent` (kept at the end of its children).
    void SetParent(Node* newParent);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // A direct child by name, or by a "a/b/c" path.
    Node* Find(const std::string& path) const;
    // The first node of that name in the whole subtree (depth first), this node excluded.
    Node* FindDeep(const std::string& name) const;

    // Shown state.
    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    // Rect transform.
    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 position() const { return position_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    Vec2 scale() const { return scale_; }
    float rotation() const { return rotation_; }
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 pivot);
    void SetPosition(Vec2 position);
    void SetSizeDelta(Vec2 size);
    void SetScale(Vec2 scale);
    void SetRotation(float degrees);
    // Stretches over the whole parent rect.
    void Stretch();

    // The node's rect in its own units, pivot at the origin.
    Rect LocalRect() const;
    Vec2 Size() const;
    // The same, given the parent's size or rect (for walks that go down the tree).
    Vec2 SizeIn(Vec2 parentSize) const;
    Rect RectOfSize(Vec2 size) const;
    // From this node's units to its parent's units.
    Affine LocalInParent(const Rect& parentRect) const;
    // From this node's units to the units of the root of its tree.
    Affine LocalToRoot() const;
    // Position of the pivot in root units, and set it from root units.
    Vec2 WorldPosition() const;
    void SetWorldPosition(Vec2 p);
    // A layer root (a canvas) starts its own coordinate space: the transforms above it do not
    // apply, and `SetRootToScreen` maps it to screen pixels.
    void SetLayerRoot(bool layerRoot) { layerRoot_ = layerRoot; }
    bool isLayerRoot() const { return layerRoot_; }
    void SetRootToScreen(const Affine& m) { rootToScreen_ = m; }
    Affine LocalToScreen() const;

    // Components.
    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    Component* Attach(std::unique_ptr<Component> component);
    template <typename T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) {
                return t;
            }
        }
        return nullptr;
    }
    template <typename T>
    T* GetComponentInParent() const {
        for (const Node* n = this; n; n = n->parent_) {
            if (auto* t = n->GetComponent<T>()) {
                return t;
            }
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Tasks owned by this node stop when it is destroyed.
    TaskHandle StartTask(Task task);

    // Destroys the node with its subtree: its tasks and tweens end now, its components hear
    // OnDestroy now, and the memory goes at the end of the frame.
    void Destroy();
    bool IsDestroyed() const { return destroyed_; }

    // A weak reference that reads null once the node is gone.
    class Ref {
    public:
        Ref() = default;
        Node* get() const { return token_ ? *token_ : nullptr; }
        Node* operator->() const { return get(); }
        explicit operator bool() const { return get() != nullptr; }

    private:
        friend class Node;
        explicit Ref(std::shared_ptr<Node*> t) : token_(std::move(t)) {}
        std::shared_ptr<Node*> token_;
    };
    Ref GetRef() const { return Ref(token_); }

    // Removes destroyed children for good (called by the loop at the end of a frame).
    void CollectDestroyed();

private:
    void MarkDestroyed();
    Vec2 AnchorReference(const Rect& parentRect) const;
    Affine RotateScale() const;

    std::string name_;
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool active_ = true;
    bool destroyed_ = false;
    bool layerRoot_ = false;
    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 position_;
    Vec2 sizeDelta_{100, 100};
    Vec2 scale_{1, 1};
    float rotation_ = 0;
    Affine rootToScreen_;
    std::shared_ptr<Node*> token_;
};

// Set by every change that shows on screen; the loop draws a frame only when it is set.
void MarkSceneDirty();
bool ConsumeSceneDirty();

}  // namespace engine
