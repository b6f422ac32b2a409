/*
 * Pairs a view pointer with a reference to its node, whose state decides whether the pointer is
 * handed out.
 */
#include "ui/ViewRef.h"

#include "ui/VexaView.h"

namespace ui {

ViewRef::ViewRef(VexaView* view) : view_(view) {
    if (view && view->node()) {
        node_ = view->node()->GetRef();
    } else {
        view_ = nullptr;
    }
}

VexaView* ViewRef::get() const {
    const engine::Node* n = node_.get();
    return n && !n->IsDestroyed() ? view_ : nullptr;
}

}  // namespace ui
