#pragma once

namespace ads {

// Makes the ad layer's views known to the templates: "SelfAdInterstitial", "SelfAdQuitDialog",
// "VexaQuitWindow", "VexaAdBreak" and "UIGiftIcon".
void RegisterAdViews();

}  // namespace ads
