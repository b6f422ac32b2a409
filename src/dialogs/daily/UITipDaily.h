#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/Task.h"
#include "game/DialogInputs.h"
#include "ui/UIMyFloatDialog.h"

namespace engine {
class Button;
class GridLayoutGroup;
class Text;
}  // namespace engine

namespace dialogs {

class UIDailyItem;

// The daily calendar: one month of day cells, its progress bar and medal, the total of
// finished days, and the play button for the selected day. It is made once and kept: closing
// hides it, so the month on show and the selection stay between openings. After a daily win
// it plays a celebration (the crown, then the day's medal) behind an input mask.
class UITipDaily : public ui::UIMyFloatDialog, public game::DailyCalendarInput {
public:
    static constexpr int kCellCount = 42;
    static constexpr float kCellWidth = 70;
    static constexpr float kRowHeight = 60;
    static constexpr float kSixRowHeight = 50;
    static constexpr float kBarWidth = 465;
    static constexpr float kBarHeight = 21;
    // Both captions may reach left to the medal, so that no language needs to shrink them.
    static constexpr float kAllCaptionWidth = 280;
    static constexpr float kMonthCaptionWidth = 280;
    static constexpr float kCaptionHeight = 30;
    // The celebration's waits, in seconds.
    static constexpr double kBeforeCrown = 0.5;
    static constexpr double kCrownGrow = 0.3;
    static constexpr double kCrownHold = 0.8;
    static constexpr double kCrownShrink = 0.3;
    static constexpr double kAfterCrown = 1.4;
    static constexpr double kAfterMedal = 0.5;

    engine::GridLayoutGroup* parentOfDay = nullptr;
    engine::Text* textMonth = nullptr;
    engine::Button* mPlayButton = nullptr;
    engine::Text* textPlayButton = nullptr;
    engine::Node* mButtonNext = nullptr;
    engine::Node* mButtonPreview = nullptr;
    engine::Node* mMask = nullptr;
    engine::Node* tranformBar = nullptr;
    engine::Text* textOneMonthCount = nullptr;
    engine::Text* textOneMonthDay = nullptr;
    engine::Text* textAllCount = nullptr;
    engine::Text* textOneMonthDescription = nullptr;
    engine::Text* textAllDescription = nullptr;
    engine::Node* mSolved = nullptr;
    engine::Node* mUnSolved = nullptr;
    engine::Node* mCrown = nullptr;
    std::array<engine::Node*, 4> mMedals{};

    int selectDay = 0;
    int selectMonth = 0;
    int selectYear = 0;
    bool isWinDaily = false;
    bool showChest = false;
    bool showFinishAni = false;
    std::vector<UIDailyItem*> dailyItemList;
    int currentMonthIndex = -1;

    void Awake() override;
    void BeforeShow() override;
    // The refresh of the month on show, with the celebration when one is due.
    engine::Task UpdateState();
    void SelectDay(UIDailyItem* dayitem);
    std::string GetMonthName(int monthindex) const;
    void BtnPreview();
    void BtnNext();
    void BtnPlay();
    void BtnAdPlay();
    void BtnShowDailyGuide();
    void BackKey() override;
    // Raises the flags for the next showing (a true argument sets its flag, false leaves it).
    void RaiseDailyState(bool showFinishAni, bool showChest, bool isWinDaily) override;
    // The medal level of a month with `finished` of `days` days done: 0 to 3.
    static int MedalLevel(int finished, int days);

private:
    void StartUpdate();
    void SelectCell(int index);
    void FitCaption(engine::Text* caption, float limit) const;
    void BindButton(const char* name, void (UITipDaily::*handler)());
    void PlayCrown();
};

}  // namespace dialogs
