/*
 * Closes a won game: it stops the clock and auto-play, books the bonus, records the result, and
 * leaves the dialog to a short task. The order matters, because later steps read the score and win
 * count that earlier ones change. A daily game also marks its calendar day before the dialog
 * appears.
 */
#include "analytics/SolitaireAnalyics.h"
#include "daily/CalendarDate.h"
#include "daily/DataGameDaily.h"
#include "data/DataGameUser.h"
#include "data/DataStatistics.h"
#include "engine/Log.h"
#include "game/DialogInputs.h"
#include "game/GameNumbers.h"
#include "game/UIControl.h"
#include "game/UIGame.h"
#include "settings/DataSetting.h"

// The win sequence.
namespace game {
namespace {
constexpr double kWinDialogDelay = 0.2;
}

void UIGame::CheckAndShowWin() {
    // Once isWin is set further calls return here, so one game is not booked twice.
    if (isWin || !solitaireRule.CheckIsWin()) {
        return;
    }
    if (mBtnAutoPlay) {
        mBtnAutoPlay->SetActive(false);
    }
    if (mMask) {
        mMask->SetActive(true);
    }
    isAutoPlay = false;
    autoPlay_.Stop();
    StopTimeCountDown();
    // The bonus is added after the clock stops and before scoreNum goes to the statistics, the
    // analytics and the daily record.
    AddScore(WinBonus(timeNum, moveNum), false);
    data::DataStatistics* statistics = data::DataStatistics::Instance();
    statistics->WinBattle(isDraw3Card, scoreNum, moveNum, timeNum);
    // WinTimes is read after WinBattle has recorded this game; a result of zero unlocks nothing.
    if (const int background = BackgroundUnlockedAtWin(statistics->WinTimes())) {
        settings::DataSetting::Instance()->SetUnLockThemeBg(background);
    }
    analytics::SolitaireAnalyics& gameplay = *analytics::SolitaireAnalyics::Instance();
    gameplay.LevelComplete(scoreNum);
    data::DataGameUser::Instance()->ClearSavedCardList();
    isWin = true;
    tableChanged_ = false;
    if (GetGameMode() == rules::GameMode::daily) {
        FinishDailyWin();
    }
    node()->StartTask(WinDialogTask());
    gameplay.UseMagicWandInOneGame(std::to_string(useMagicWandTime));
}

void UIGame::FinishDailyWin() {
    daily::DataGameDaily* dailyData = daily::DataGameDaily::Instance();
    const daily::DataGameDailySave& save = dailyData->GetDataGameDailySave();
    const int year = save.selectYear;
    const int month = save.selectMonth;
    const int day = save.selectDay;
    UIControl* control = UIControl::gUIControl;
    const daily::DataDayState* dayState = dailyData->GetOneDaySave(year, month, day);
    // Checked before the day is marked finished below, so replaying a finished day skips this
    // call.
    if (control && dayState && dayState->dayState != daily::DayState::isFinish) {
        control->SetTipDailyState(true, false, false);
    }
    dailyData->FinishOneDailyChallenge(year, month, day, daily::DayState::isFinish, 3, scoreNum);
    if (const daily::DataMonthState* monthState = dailyData->GetOneMonthSave(year, month)) {
        const int count = dailyData->GetOneMonthFinishDaysCount(*monthState);
        engine::Log("Daily finish count " + std::to_string(count));
        // Thirty days are enough in a 31-day month, while a 28-day February needs 28. The count is
        // taken after today's win was stored.
        if ((count >= 30 || count >= daily::DaysInMonth(year, month)) && !monthState->hasGetReward &&
            control) {
            control->SetTipDailyState(false, true, false);
        }
    }
    if (control) {
        control->SetTipDailyState(false, false, true);
    }
}

engine::Task UIGame::WinDialogTask() {
    co_await engine::WaitSeconds(kWinDialogDelay);
    if (UIControl* control = UIControl::gUIControl) {
        const GameHooks& hooks = GetGameHooks();
        if (hooks.isShowRate && hooks.isShowRate()) {
            control->ShowTipRate(true);
        } else {
            control->ShowTipWin(true);
        }
    }
    // Lowers the mask that CheckAndShowWin raised, even when there is no control to show a dialog.
    if (mMask) {
        mMask->SetActive(false);
    }
}

}  // namespace game
