#pragma once

#include "engine/Component.h"

namespace engine {

// Takes touches over the node's rect and draws nothing.
class TouchArea : public Component {
public:
    bool RaycastTarget() const override { return true; }
};

}  // namespace engine
