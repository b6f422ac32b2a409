#pragma once

#include "engine/Component.h"

namespace ui {

// The base of list items.
class UIItem : public engine::Component {
public:
    virtual void UpdateState(bool /*show*/) {}
};

}  // namespace ui
