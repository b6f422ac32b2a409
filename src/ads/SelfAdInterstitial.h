#pragma once

#include <memory>
#include <string>

#include "ads/BannerInset.h"
#include "ads/SelfAdCampaign.h"
#include "ui/UIFloatDialog.h"

namespace engine {
class Button;
class RawImage;
}  // namespace engine

namespace ads {

// The self-promotion interstitial: a campaign's picture over the game; a tap on the picture
// opens the promoted app's store page, the close button closes it.
class SelfAdInterstitial : public ui::UIFloatDialog {
public:
    static constexpr const char* kTemplate = "VexaAdsWindow";

    engine::Node* boxRectTrans = nullptr;
    engine::RawImage* uiAdImage = nullptr;
    engine::Button* uiCloseBtn = nullptr;
    engine::Button* uiAdImageBtn = nullptr;
    bool isPortrait = true;
    std::shared_ptr<const AdCampaign> adUnit;
    std::string tracking;

    void SetCampaign(std::shared_ptr<const AdCampaign> campaign, const std::string& trackingName);
    // Keeps the after-close callback (when given), then loads the picture and reveals it.
    void ShowAdInterstitial(ui::Callback callback);
    void OnAdClick();

    void Awake() override;
    void Show(bool playAnim) override;

private:
    BannerInset inset_;
};

}  // namespace ads
