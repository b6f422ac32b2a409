#pragma once

#include "engine/Node.h"

namespace ui {

class VexaView;

// A weak reference to a view: it reads null once the view's node is destroyed, so links between
// dialogs never dangle.
class ViewRef {
public:
    ViewRef() = default;
    ViewRef(VexaView* view);

    VexaView* get() const;
    explicit operator bool() const { return get() != nullptr; }
    // Whether it refers to `view`, also while that view is being destroyed.
    bool Is(const VexaView* view) const { return view && view_ == view && node_.get(); }

private:
    engine::Node::Ref node_;
    VexaView* view_ = nullptr;
};

}  // namespace ui
