/*
 * Implements the scene tree: ownership, anchored layout, coordinate transforms and destruction. A
 * parent owns its children, and their order is the drawing order. Sizes and transforms are
 * computed on demand by walking up to the root or the nearest layer root, so nothing is cached;
 * setters only mark the scene dirty when a value changes. Destruction has two steps: Destroy marks
 * the subtree and stops its work at once, and CollectDestroyed frees the memory later.
 */
#include "engine/Node.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {
namespace {
// Starts true so that the first frame is drawn.
bool gSceneDirty = true;
}

void MarkSceneDirty() {
    gSceneDirty = true;
}

bool ConsumeSceneDirty() {
    // Reads and resets in one step, so a change made after this call counts for the next frame.
    return std::exchange(gSceneDirty, false);
}

// The token is shared with each Ref; it holds this node's address until the destructor clears it.
Node::Node(std::string name) : name_(std::move(name)), token_(std::make_shared<Node*>(this)) {}

Node::~Node() {
    // A node dropped by its owner without Destroy still gets its cleanup, and OnDestroy is not
    // called twice after Destroy.
    if (!destroyed_) {
        MarkDestroyed();
    }
    *token_ = nullptr;
}

Node* Node::AddChild(std::unique_ptr<Node> child) {
    Node* raw = child.get();
    raw->parent_ = this;
    children_.push_back(std::move(child));
    MarkSceneDirty();
    return raw;
}

Node* Node::CreateChild(const std::string& name) {
    return AddChild(std::make_unique<Node>(name));
}

void Node::SetParent(Node* newParent) {
    // A node without a parent has no child list to be taken from, and a null parent does not
    // detach. The same parent just moves the node to the end.
    if (!parent_ || !newParent || newParent == parent_) {
        if (newParent == parent_ && parent_) {
            SetAsLastSibling();
        }
        return;
    }
    auto& siblings = parent_->children_;
    auto it =
        std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
    // Ownership is taken out before the erase; erasing the slot while it still held the node would
    // delete it.
    std::unique_ptr<Node> self = std::move(*it);
    siblings.erase(it);
    newParent->AddChild(std::move(self));
}

int Node::SiblingIndex() const {
    if (!parent_) {
        return 0;
    }
    const auto& s = parent_->children_;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i].get() == this) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

void Node::SetSiblingIndex(int index) {
    if (!parent_) {
        return;
    }
    auto& s = parent_->children_;
    const int from = SiblingIndex();
    index = std::clamp(index, 0, static_cast<int>(s.size()) - 1);
    if (from == index) {
        return;
    }
    std::unique_ptr<Node> self = std::move(s[from]);
    s.erase(s.begin() + from);
    // The index is the final position, counted after removal: moving A to 2 in A B C D leaves B C
    // D, then gives B C A D.
    s.insert(s.begin() + index, std::move(self));
    MarkSceneDirty();
}

void Node::SetAsLastSibling() {
    if (parent_) {
        SetSiblingIndex(static_cast<int>(parent_->children_.size()) - 1);
    }
}

void Node::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

// Follows the first living child that matches each part and does not go back to try a later one of
// the same name. A part without a match gives null.
Node* Node::Find(const std::string& path) const {
    const Node* current = this;
    size_t start = 0;
    while (current && start <= path.size()) {
        const size_t slash = path.find('/', start);
        const std::string part =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Node* next = nullptr;
        for (const auto& c : current->children_) {
            if (!c->destroyed_ && c->name_ == part) {
                next = c.get();
                break;
            }
        }
        current = next;
        if (slash == std::string::npos) {
            break;
        }
        start = slash + 1;
    }
    return const_cast<Node*>(current);
}

// A child's whole subtree is searched before its next sibling; destroyed children are skipped with
// all below them.
Node* Node::FindDeep(const std::string& name) const {
    for (const auto& c : children_) {
        if (c->destroyed_) {
            continue;
        }
        if (c->name_ == name) {
            return c.get();
        }
        if (Node* found = c->FindDeep(name)) {
            return found;
        }
    }
    return nullptr;
}

bool Node::activeInHierarchy() const {
    for (const Node* n = this; n; n = n->parent_) {
        if (!n->active_ || n->destroyed_) {
            return false;
        }
    }
    return true;
}

void Node::SetActive(bool active) {
    if (active_ != active) {
        active_ = active;
        MarkSceneDirty();
    }
}

void Node::SetAnchors(Vec2 min, Vec2 max) {
    if (anchorMin_ == min && anchorMax_ == max) {
        return;
    }
    anchorMin_ = min;
    anchorMax_ = max;
    MarkSceneDirty();
}

void Node::SetPivot(Vec2 pivot) {
    if (pivot_ == pivot) {
        return;
    }
    pivot_ = pivot;
    MarkSceneDirty();
}

void Node::SetPosition(Vec2 position) {
    if (!(position_ == position)) {
        position_ = position;
        MarkSceneDirty();
    }
}

void Node::SetSizeDelta(Vec2 size) {
    if (sizeDelta_ == size) {
        return;
    }
    sizeDelta_ = size;
    MarkSceneDirty();
}

void Node::SetScale(Vec2 scale) {
    if (!(scale_ == scale)) {
        scale_ = scale;
        MarkSceneDirty();
    }
}

void Node::SetRotation(float degrees) {
    if (rotation_ != degrees) {
        rotation_ = degrees;
        MarkSceneDirty();
    }
}

// With these anchors the pivot lies at the same fraction of both rects, so they coincide for any
// pivot. Scale and rotation are left as they are.
void Node::Stretch() {
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    sizeDelta_ = {0, 0};
    position_ = {0, 0};
    MarkSceneDirty();
}

Vec2 Node::Size() const {
    if (!parent_ || layerRoot_) {
        return sizeDelta_;
    }
    return SizeIn(parent_->Size());
}

Vec2 Node::SizeIn(Vec2 parentSize) const {
    if (!parent_ || layerRoot_) {
        return sizeDelta_;
    }
    // The anchor box takes its share of the parent, and sizeDelta is added. With x anchors 0 and
    // 1, a parent 800 wide and a delta of -20, the width is 780; with equal anchors it is the
    // delta alone.
    return (anchorMax_ - anchorMin_).Scale(parentSize) + sizeDelta_;
}

Rect Node::LocalRect() const {
    return RectOfSize(Size());
}

Rect Node::RectOfSize(Vec2 size) const {
    // Puts the pivot at the origin: a width of 100 with pivot 0.25 spans -25 to 75.
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

// The point that position_ is measured from: the pivot's fraction of the anchor box. For a parent
// spanning -400 to 400 and anchors 0.25 and 0.75, the box is -200 to 200; pivot 0 gives -200,
// pivot 0.5 gives 0.
Vec2 Node::AnchorReference(const Rect& pr) const {
    const Vec2 boxMin{pr.x + anchorMin_.x * pr.w, pr.y + anchorMin_.y * pr.h};
    const Vec2 boxMax{pr.x + anchorMax_.x * pr.w, pr.y + anchorMax_.y * pr.h};
    return boxMin + (boxMax - boxMin).Scale(pivot_);
}

Affine Node::RotateScale() const {
    const Affine s = Affine::Scale(scale_);
    return rotation_ == 0 ? s : Affine::RotateDegrees(rotation_) * s;
}

Affine Node::LocalInParent(const Rect& parentRect) const {
    if (layerRoot_) {
        return RotateScale();
    }
    const Vec2 offset = parent_ ? AnchorReference(parentRect) + position_ : position_;
    // The pivot is the local origin, so scaling and rotating first leave it in place and the
    // offset alone decides where it lands.
    return Affine::Translate(offset) * RotateScale();
}

Affine Node::LocalToRoot() const {
    if (layerRoot_ || !parent_) {
        return LocalInParent({});
    }
    return parent_->LocalToRoot() * LocalInParent(parent_->LocalRect());
}

Vec2 Node::WorldPosition() const {
    return LocalToRoot().Apply({0, 0});
}

void Node::SetWorldPosition(Vec2 p) {
    if (!parent_ || layerRoot_) {
        SetPosition(p);
        return;
    }
    // Reverses LocalInParent: the point goes into the parent's units, then the anchor reference
    // that layout will add is taken off.
    const Vec2 inParent = parent_->LocalToRoot().Inverse().Apply(p);
    SetPosition(inParent - AnchorReference(parent_->LocalRect()));
}

Affine Node::LocalToScreen() const {
    const Node* root = this;
    // Stops at the same node as LocalToRoot, so that rootToScreen_ is applied to the units it was
    // set for.
    while (root->parent_ && !root->layerRoot_) {
        root = root->parent_;
    }
    return root->rootToScreen_ * LocalToRoot();
}

Component* Node::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->node_ = this;
    components_.push_back(std::move(component));
    // Awake runs after the component is stored and knows its node, so it can already use the node
    // and its other components.
    raw->Awake();
    MarkSceneDirty();
    return raw;
}

TaskHandle Node::StartTask(Task task) {
    Engine* e = Engine::Current();
    // A destroyed node is refused because its tasks have been stopped already and a new one would
    // outlive that step.
    if (!e || destroyed_) {
        LogWarning("StartTask on '" + name_ + "' ignored: no running engine or node destroyed");
        return {};
    }
    return e->scheduler().Start(std::move(task), this);
}

// The flag is set first, so OnDestroy handlers already see the node as destroyed. Children finish
// before their parent's components hear OnDestroy, and those destroyed earlier are skipped so they
// hear it once.
void Node::MarkDestroyed() {
    destroyed_ = true;
    for (auto& c : children_) {
        if (!c->destroyed_) {
            c->MarkDestroyed();
        }
    }
    if (Engine* e = Engine::Current()) {
        e->scheduler().StopOwnedBy(this);
        e->tweens().KillTarget(this);
        e->input().Forget(this);
    }
    for (auto& c : components_) {
        c->OnDestroy();
    }
}

void Node::Destroy() {
    if (destroyed_) {
        return;
    }
    // Until CollectDestroyed runs, a Ref still yields the node, so holders must also check
    // IsDestroyed.
    MarkDestroyed();
    MarkSceneDirty();
    if (Engine* e = Engine::Current()) {
        e->NoteDestroyed();
    }
}

void Node::CollectDestroyed() {
    children_.erase(
        std::remove_if(children_.begin(), children_.end(), [](const auto& c) { return c->destroyed_; }),
        children_.end());
    // Erasing a child frees its whole subtree, so only the survivors need a visit. The node this
    // is called on is never freed here, even if destroyed.
    for (auto& c : children_) {
        c->CollectDestroyed();
    }
}

}  // namespace engine
