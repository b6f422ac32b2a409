/*
 * Holds one layer node by reference, so that DialogLayer gives null when none is set or the node
 * has been destroyed.
 */
#include "ui/DialogLayer.h"

#include "engine/Node.h"

namespace ui {
namespace {

engine::Node::Ref& Layer() {
    static engine::Node::Ref layer;
    return layer;
}

}  // namespace

void SetDialogLayer(engine::Node* layer) {
    Layer() = layer ? layer->GetRef() : engine::Node::Ref();
}

engine::Node* DialogLayer() {
    engine::Node* layer = Layer().get();
    return layer && !layer->IsDestroyed() ? layer : nullptr;
}

}  // namespace ui
