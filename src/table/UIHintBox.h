#pragma once

#include <functional>

#include "engine/Node.h"

namespace table {

// The highlight frame of a hint: a box with one light whose height covers the shown cards.
class UIHintBox {
public:
    static UIHintBox Create(engine::Node* parent, float height);

    engine::Node* node() const { return node_.get(); }
    engine::Node* mLight() const;
    void SetHeight(float height);
    // After `deley` seconds runs `cb` and removes the box.
    void Delete(double deley, std::function<void()> cb);

private:
    engine::Node::Ref node_;
};

}  // namespace table
