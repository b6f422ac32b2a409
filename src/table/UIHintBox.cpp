/*
 * Creates and resizes the hint highlight and removes it after a delay. The box keeps only a node
 * reference, and its methods look the node up on each call and do nothing when it is gone.
 */
#include "table/UIHintBox.h"

#include "engine/Tween.h"
#include "engine/template/Template.h"
#include "table/Layout.h"

namespace table {

UIHintBox UIHintBox::Create(engine::Node* parent, float height) {
    UIHintBox box;
    engine::Node* n = engine::Instantiate("Prefabs/UIHintBox", parent);
    if (!n) {
        // Without the template a bare box with an "mLight" child is made, so SetHeight still finds
        // its target.
        n = parent->CreateChild("UIHintBox(Clone)");
        n->CreateChild("mLight");
    }
    n->SetPosition({0, Layout::kHintBoxRaise});
    n->SetScale({1, 1});
    box.node_ = n->GetRef();
    box.SetHeight(height);
    return box;
}

engine::Node* UIHintBox::mLight() const {
    engine::Node* n = node_.get();
    return n ? n->FindDeep("mLight") : nullptr;
}

void UIHintBox::SetHeight(float height) {
    if (engine::Node* light = mLight()) {
        light->SetSizeDelta({light->sizeDelta().x, height});
    }
}

void UIHintBox::Delete(double deley, std::function<void()> cb) {
    engine::Node* n = node_.get();
    if (!n) {
        return;
    }
    // The callback runs while the node still exists.
    engine::DoDelay(n, deley, [n, cb = std::move(cb)] {
        if (cb) {
            cb();
        }
        n->Destroy();
    });
}

}  // namespace table
