#pragma once

#include <memory>

#include "engine/Node.h"

namespace table {

// A foundation's win effect: one design per suit, played when a card lands.
class UIPokerDown {
public:
    // Null (logged "UIPokerDown Create Fail") for a suit outside 1..4.
    static std::unique_ptr<UIPokerDown> Create(engine::Node* parent, int suit, bool isPlay);
    ~UIPokerDown();
    UIPokerDown(const UIPokerDown&) = delete;
    UIPokerDown& operator=(const UIPokerDown&) = delete;

    void Play();
    void SetParent(engine::Node* parent);
    void Delete();

    engine::Node* node() const { return node_.get(); }
    int suit() const { return suit_; }
    int playCount() const { return playCount_; }

private:
    UIPokerDown() = default;

    engine::Node::Ref node_;
    int suit_ = 0;
    int playCount_ = 0;
};

}  // namespace table
