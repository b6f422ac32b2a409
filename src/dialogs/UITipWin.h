#pragma once

#include <vector>

#include "dialogs/WinProgress.h"
#include "engine/Task.h"
#include "ui/UIFloatDialog.h"

namespace engine {
class Button;
class Image;
class Node;
class Text;
}  // namespace engine

namespace ads {
class UIGiftIcon;
}

namespace dialogs {

// The dialog after a won game: the game's score, time and moves against the best scores with
// the badges and flips of new bests, then the progress towards the next table background (the
// lock opens on the win that unlocks it), the wand of every fifth win, and the way on: the next
// classic game after an interstitial, or back to the daily calendar. The back key does nothing.
class UITipWin : public ui::UIFloatDialog {
public:
    engine::Text* textScore = nullptr;
    engine::Text* textTime = nullptr;
    engine::Text* textMove = nullptr;
    engine::Text* textDailyRecord = nullptr;
    engine::Text* textRecord = nullptr;
    engine::Node* mAniWin = nullptr;
    engine::Node* mAniRecordMove = nullptr;
    engine::Node* mAniRecordTime = nullptr;
    engine::Node* mAniRecordScore = nullptr;
    engine::Node* mParticle = nullptr;
    engine::Button* mBtnNext = nullptr;
    engine::Text* textNextBtn = nullptr;
    engine::Button* mBtnPlay = nullptr;
    engine::Text* textDoneBtn = nullptr;
    engine::Button* mBtnClose = nullptr;
    engine::Node* mScoreBox = nullptr;
    engine::Node* mThemeBox = nullptr;
    std::vector<engine::Node*> mBarCircles;
    std::vector<engine::Node*> mBarCircleFlashs;
    engine::Node* mPointer = nullptr;
    engine::Image* imgLock = nullptr;
    engine::Image* imgLockBg = nullptr;
    engine::Image* imgCurrentBg = nullptr;
    engine::Image* imgNextBg = nullptr;
    engine::Text* textCompleteTimeDetail = nullptr;
    engine::Text* textCompleteTime = nullptr;
    engine::Text* textLeftTime = nullptr;
    ads::UIGiftIcon* uiGiftIcon = nullptr;
    engine::Node* mMagicWandGiftGo = nullptr;

    bool isNewDailyRecord = false;
    bool isNewRecord = false;
    int themeGapCount = 7;
    int oneThemeTime = 1;
    int currentbgIndex = 1;

    void BtnNext();
    void BtnPlay();
    void BtnClose();
    void OpenOneCircle(int num);

    void Awake() override;
    void BeforeShow() override;
    void AfterShow() override;
    void Close(bool playAnim) override;
    void DoAfterClose() override;
    void BackKey() override {}

private:
    engine::Task ShowSequence();
    engine::Task ProgressAnimation();
    void RecordFlip(engine::Text* text, int best);
    void OpenLock();
    void PlacePointer(int index);
    void LayOutWinCount();
    static bool IsDaily();

    int winTimes_ = 0;
    bool progressStarted_ = false;
};

}  // namespace dialogs
