#include "engine/template/Template.h"
#include "engine/widgets/Text.h"
#include "game/TablePosition.h"
#include "game/UIGame.h"
#include "settings/DataSetting.h"
#include "settings/LocalizedText.h"

// The status that says whether the table in front of the player can still be won. A worker
// thread decides each table once it rests after a move, an undo, a deal or a restore; the
// screen looks for the verdict while a search runs and, on a real clock, never waits for it.
namespace game {
namespace {

// Most tables are decided within a frame, so the status comes back as the cards land; a long
// search is looked at a few times a second.
constexpr int kVerdictFrameLooks = 15;
constexpr double kVerdictPollSeconds = 0.1;
// Room left and right of the text on the plate; the text starts after the mark.
constexpr float kPlateTextLeft = 40;
constexpr float kPlateTextRight = 16;

}  // namespace

void UIGame::BindWinnable() {
    const engine::Node* root = node();
    mWinnable = engine::Bind(root, "mWinnable");
    if (!mWinnable) {
        return;
    }
    textWinnable = engine::BindComponent<settings::LocalizedText>(mWinnable, "textWinnable");
    imgWinnableYes = engine::Bind(mWinnable, "imgWinnableYes");
    imgWinnableNo = engine::Bind(mWinnable, "imgWinnableNo");
    mWinnable->SetActive(false);
}

void UIGame::RefreshWinnable() {
    MarkWinnableStale();
}

void UIGame::MarkWinnableStale() {
    if (winnable_) {
        winnable_->Cancel();
    }
    winnableWait_.Stop();
    winnableDue_ = true;
    ShowWinnable(solver::Verdict::Unknown);
}

void UIGame::SearchWinnable() {
    if (!settings::DataSetting::Instance()->GetShowWinnable() || !winnableCheck || !isPlayingGame || isWin ||
        isAutoPlay) {
        return;
    }
    if (!winnable_) {
        winnable_ = std::make_unique<WinnableSearch>(winnableCheck);
    }
    solver::SolveLimits limits = winnableLimits;
    if (winnableOnVirtualClock) {
        limits.maxMilliseconds = 0;
    }
    winnable_->Start(PositionOf(solitaireRule, isDraw3Card), limits);
    winnableWait_ = node()->StartTask(WinnableWaitTask());
}

engine::Task UIGame::WinnableWaitTask() {
    for (int look = 0;; ++look) {
        if (look < kVerdictFrameLooks) {
            co_await engine::NextFrame();
        } else {
            co_await engine::WaitRealSeconds(kVerdictPollSeconds);
        }
        if (winnableOnVirtualClock) {
            winnable_->WaitUntilIdle();
        }
        const bool busy = winnable_->Busy();
        if (const std::optional<solver::Verdict> verdict = winnable_->TakeVerdict()) {
            ShowWinnable(*verdict);
            co_return;
        }
        if (!busy) {
            co_return;
        }
    }
}

void UIGame::ShowWinnable(solver::Verdict verdict) {
    winnableShown_ = verdict;
    if (!mWinnable) {
        return;
    }
    // The auto-complete button stands where a long text would reach, and says as much.
    const bool shown = verdict != solver::Verdict::Unknown &&
                       settings::DataSetting::Instance()->GetShowWinnable() && !AutoPlayButtonShown();
    mWinnable->SetActive(shown);
    if (!shown) {
        return;
    }
    const bool yes = verdict == solver::Verdict::Won;
    if (imgWinnableYes) {
        imgWinnableYes->SetActive(yes);
    }
    if (imgWinnableNo) {
        imgWinnableNo->SetActive(!yes);
    }
    if (textWinnable) {
        textWinnable->SetKey(yes ? "GAME_WINNABLE" : "GAME_NOT_WINNABLE");
    }
    FitWinnablePlate();
}

void UIGame::FitWinnablePlate() {
    const auto* text = textWinnable ? textWinnable->node()->GetComponent<engine::Text>() : nullptr;
    if (!mWinnable || !text) {
        return;
    }
    const float width = text->PreferredWidth();
    engine::Node* label = textWinnable->node();
    label->SetSizeDelta({width, label->sizeDelta().y});
    mWinnable->SetSizeDelta({kPlateTextLeft + width + kPlateTextRight, mWinnable->sizeDelta().y});
}

}  // namespace game
