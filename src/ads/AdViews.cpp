/*
 * Binds the ad view classes to the string names that templates use; renaming a class must leave
 * its string alone, or templates naming it stop matching.
 */
#include "ads/AdViews.h"

#include "ads/SelfAdInterstitial.h"
#include "ads/SelfAdQuitDialog.h"
#include "ads/VexaAdBreak.h"
#include "ads/VexaQuitWindow.h"
#include "engine/template/ComponentFactory.h"

namespace ads {

void RegisterAdViews() {
    engine::RegisterComponent<SelfAdInterstitial>("SelfAdInterstitial");
    engine::RegisterComponent<SelfAdQuitDialog>("SelfAdQuitDialog");
    engine::RegisterComponent<VexaQuitWindow>("VexaQuitWindow");
    engine::RegisterComponent<VexaAdBreak>("VexaAdBreak");
}

}  // namespace ads
