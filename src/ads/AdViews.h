#pragma once

namespace ads {

// Makes the ad layer's views known to the templates: "SelfAdInterstitial", "SelfAdQuitDialog",
// "VexaQuitWindow" and "VexaAdBreak" ("UIGiftIcon" of the win dialog comes with the dialogs).
void RegisterAdViews();

}  // namespace ads
