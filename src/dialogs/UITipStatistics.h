#pragma once

#include <map>
#include <string>

#include "game/DialogInputs.h"
#include "ui/UIMyFloatDialog.h"

namespace engine {
class Button;
class ScrollRect;
class Text;
}  // namespace engine

namespace dialogs {

// The statistics: 24 texts in three columns (both modes, draw one, draw three), scrolled to the
// top and held still until the panel has slid in; reset asks for a confirmation first.
class UITipStatistics : public ui::UIMyFloatDialog, public game::StatisticsInput {
public:
    engine::ScrollRect* mScrollView = nullptr;
    engine::Button* mBtnReset = nullptr;
    // By element name, "AllGamePlayed" ... "Mode2CumulativeScore".
    std::map<std::string, engine::Text*> texts;

    void Awake() override;
    void BeforeShow() override;
    void AfterShow() override;
    void RefreshTexts() override;
    void BtnReset();
};

}  // namespace dialogs
