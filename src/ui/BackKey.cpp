/*
 * Delivers a back-key press in two passes: CollectListeners walks the node tree of each layer,
 * parents before children, and gathers references to the views that qualify, then DeliverBackKey
 * calls them in that order.
 */
#include "ui/BackKey.h"

#include <vector>

#include "engine/Engine.h"
#include "ui/VexaView.h"

namespace ui {
namespace {

void CollectListeners(engine::Node& node, std::vector<ViewRef>& out) {
    // Returning here also leaves out the whole subtree below a hidden or destroyed node.
    if (!node.activeSelf() || node.IsDestroyed()) {
        return;
    }
    for (const auto& component : node.components()) {
        auto* view = dynamic_cast<VexaView*>(component.get());
        if (view && view->enabled && view->GetFloatSonDialog().empty()) {
            out.emplace_back(view);
        }
    }
    for (const auto& child : node.children()) {
        CollectListeners(*child, out);
    }
}

}  // namespace

void ListenForBackKey(engine::Engine& engine) {
    engine.onBackKey = [&engine] { DeliverBackKey(engine); };
}

void DeliverBackKey(engine::Engine& engine) {
    std::vector<ViewRef> listeners;
    for (engine::Node* layer : engine.Layers()) {
        CollectListeners(*layer, listeners);
    }
    for (const ViewRef& listener : listeners) {
        VexaView* view = listener.get();
        // An earlier listener may have destroyed or hidden this view, so it is checked again right
        // before its call.
        if (view && view->node()->activeInHierarchy()) {
            view->BackKey();
        }
    }
}

}  // namespace ui
