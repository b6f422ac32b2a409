#pragma once

#include "engine/Math.h"

namespace engine {
class Node;
}

namespace ads {

// Keeps a self-promotion box clear of the banner: its rect as authored, shrunk by the banner's
// height on the banner's side.
class BannerInset {
public:
    static constexpr int kBannerHeight = 100;

    // Remembers the box as authored.
    void Capture(engine::Node* box);
    void Apply() const;

private:
    engine::Node* box_ = nullptr;
    engine::Vec2 position_;
    engine::Vec2 size_;
};

}  // namespace ads
