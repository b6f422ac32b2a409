#pragma once

#include <memory>

#include "ads/BannerInset.h"
#include "ads/SelfAdCampaign.h"
#include "ui/UIFloatDialog.h"

namespace engine {
class Button;
class RawImage;
}  // namespace engine

namespace ads {

// The quit dialog with a campaign of the maker's apps: its picture (a tap opens the store page),
// "more" and close to stay, exit to send the app to the background. The content shows once the
// picture is in place.
class SelfAdQuitDialog : public ui::UIFloatDialog {
public:
    static constexpr const char* kTemplate = "VexaAdQuit";

    engine::Node* boxRectTrans = nullptr;
    engine::RawImage* uiAdImage = nullptr;
    engine::Button* uiCloseBtn = nullptr;
    engine::Button* uiMoreBtn = nullptr;
    engine::Button* uiExitBtn = nullptr;
    engine::Button* uiAdImg = nullptr;
    engine::Node* uiChild = nullptr;
    bool isPortrait = true;
    std::shared_ptr<const AdCampaign> adUnit;

    void SetCampaign(std::shared_ptr<const AdCampaign> campaign) { adUnit = std::move(campaign); }
    void Show(bool playAnim) override;
    void OnAdClick();
    void Exit();

    void Awake() override;

private:
    BannerInset inset_;
};

}  // namespace ads
