#pragma once

#include <string>

#include "engine/Easing.h"
#include "engine/Tween.h"
#include "ui/UIFloatDialog.h"

namespace ui {

// A sliding dialog: its main panel slides in from the left while all its animations play
// together, and slides out to the right when it closes.
//   {"type": "UIMyFloatDialog", "mainAniObejct": "Panel", "mainAniDuration": 0.3,
//    "mainAniEaseIn": "OutCubic", "mainAniEaseOut": "InCubic"}
class UIMyFloatDialog : public UIFloatDialog {
public:
    // Where the panel starts and where it leaves to, in local units.
    static constexpr float kSlideDistance = 1000;

    engine::Node* mainAniObejct = nullptr;
    double mainAniDuration = 0.3;
    engine::Ease mainAniEaseIn = engine::Ease::OutCubic;
    engine::Ease mainAniEaseOut = engine::Ease::InCubic;

    void Show(bool playAnim) override;
    void Close(bool playAnim) override;

    void Load(const nlohmann::json& fields) override;
    void Awake() override;

private:
    engine::Task SlideIn();
    engine::Task SlideOut();
    // Moves the panel to local x in the slide's time.
    void Slide(float x, engine::Ease ease);
    bool Sliding() const;
    void StopSlide();
    void PlaceMainAt(float x);

    std::string mainPath_;
    engine::TweenPtr slide_;
};

}  // namespace ui
