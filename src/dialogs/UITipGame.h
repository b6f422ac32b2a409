#pragma once

#include "ui/UIFloatDialog.h"

namespace engine {
class Button;
class Node;
}  // namespace engine

namespace dialogs {

class PulseAnimation;

// The new-game dialog: a new classic deal (a game still on the table counts as given up), a
// replay of the deal on the table, or the way to the daily calendar or the statistics. The
// interstitial of a new or replayed game is asked for before the dialog closes; the deal is
// made after. With no game on the table the replay button is greyed and the play button pulses.
class UITipGame : public ui::UIFloatDialog {
public:
    engine::Button* btnPlay = nullptr;
    engine::Button* btnReplay = nullptr;
    engine::Node* btnReplayGray = nullptr;
    engine::Button* btnDaily = nullptr;
    engine::Button* btnStatistics = nullptr;
    PulseAnimation* animPlayButton = nullptr;

    void BtnPlay();
    void BtnReplay();
    void BtnDaily();
    void BtnStatistics();

    // Fits itself to the safe area once, as a plain view does.
    void AdaptiveScreen() override;
    void Awake() override;
    void BeforeShow() override;
};

}  // namespace dialogs
