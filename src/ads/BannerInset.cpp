/*
 * Fits a box beside the ad banner by recomputing its size and position from the values Capture
 * stored. Capture must come before the first Apply, and the box must outlive this object's use of
 * it.
 */
#include "ads/BannerInset.h"

#include "ads/AdSdk.h"
#include "engine/Node.h"

namespace ads {

void BannerInset::Capture(engine::Node* box) {
    box_ = box;
    if (box_) {
        position_ = box_->position();
        size_ = box_->sizeDelta();
    }
}

void BannerInset::Apply() const {
    if (!box_) {
        return;
    }
    const float height = kBannerHeight;
    float shift = 0;
    if (AdSdk::BANNER_POSITION == AdBannerPosition::Bottom) {
        shift = height / 2;
    } else if (AdSdk::BANNER_POSITION == AdBannerPosition::Top) {
        shift = -height / 2;
    } else {
        box_->SetSizeDelta(size_);
        box_->SetPosition(position_);
        return;
    }
    // Starts from the captured rect, so repeated calls do not add up. For a bottom banner, a
    // centred box 1000 high at y 0 becomes 900 high at y 50: its top edge stays put.
    box_->SetSizeDelta({size_.x, size_.y - height});
    box_->SetPosition({position_.x, position_.y + shift});
}

}  // namespace ads
