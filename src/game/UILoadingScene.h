#pragma once

#include <string>

#include "engine/Task.h"
#include "ui/VexaView.h"

namespace engine {
class Text;
}

namespace game {

// The screen shown while the main scene starts: from its first frame it runs a fixed sequence,
// one step per frame, that reaches the holders and makes the screens in order while the
// percentage climbs from 10 to 99, then shows the game screen and hides itself.
class UILoadingScene : public ui::VexaView {
public:
    engine::Text* textLoading = nullptr;
    engine::Node* canvasAd = nullptr;
    // Frames of the sequence run so far (33 when it has ended).
    int step = 0;

    void Awake() override;
    void Start() override;

private:
    engine::Task Sequence();
    void ShowPercent(int percent);

    engine::Node* progressFill_ = nullptr;
    float progressWidth_ = 0;
};

}  // namespace game
