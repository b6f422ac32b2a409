/*
 * Runs the game screen: it binds the template's nodes, keeps score, moves and clock, starts,
 * restores and ends games, and answers the buttons. Moves and deals do not save the table
 * directly; they set tableChanged_, and LateUpdate saves once slots and cards have come to rest.
 * ClearData is the common reset before a deal, replay or restore, and isPlayingGame is set by the
 * callers, not by it. The first showing restores the saved game or, failing that, starts a task
 * that deals one. Game mode, layout and sound come from UIControl, with fallbacks when there is
 * none.
 */
#include "game/UIGame.h"

#include "ads/AdLogicManager.h"
#include "analytics/SolitaireAnalyics.h"
#include "daily/CalendarDate.h"
#include "daily/DataGameDaily.h"
#include "data/DataGameUser.h"
#include "data/DataStatistics.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/template/Template.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"
#include "game/GameNumbers.h"
#include "game/UIControl.h"
#include "rules/AutoPlay.h"
#include "rules/SolvableData.h"
#include "settings/DataSetting.h"
#include "settings/LocalizedText.h"
#include "ui/DialogAnimation.h"
#include "ui/UIFloatDialog.h"

namespace game {
namespace {

// Where the invitation to play rests while a game is on, and how far it bobs otherwise.
constexpr engine::Vec2 kAnimPlayRest{0, 24};
constexpr float kAnimPlayLift = 14;
constexpr double kAnimPlayHalfCycle = 0.6;
// How long the first deal of a run waits for the deal lists.
constexpr int kDealListFrames = 120;

analytics::SolitaireAnalyics& Gameplay() {
    return *analytics::SolitaireAnalyics::Instance();
}

// The active dialogs of the floating family directly under a layer.
int ActiveFloatDialogs(const engine::Node* layer) {
    // A null layer counts as zero dialogs, so the result of FindLayer can be passed in unchecked.
    // Kept dialogs that are hidden are inactive and are not counted.
    int count = 0;
    if (!layer) {
        return count;
    }
    for (const auto& child : layer->children()) {
        if (!child->IsDestroyed() && child->activeSelf() && child->GetComponent<ui::UIFloatDialog>()) {
            ++count;
        }
    }
    return count;
}

const engine::Node* FindLayer(const std::string& name) {
    engine::Engine* engine = engine::Engine::Current();
    if (!engine) {
        return nullptr;
    }
    for (engine::Node* layer : engine->Layers()) {
        if (layer->name() == name) {
            return layer;
        }
    }
    return nullptr;
}

}  // namespace

// Cleared only if it still points here, so destroying an old screen does not wipe out a newer one.
UIGame::~UIGame() {
    if (gInstance == this) {
        gInstance = nullptr;
    }
}

// The order matters: BindElements supplies the nodes that the table is built under, Init makes the
// slots that are then hung on their anchors, and RefreshHandType and ClearData work on those
// slots.
void UIGame::Awake() {
    gInstance = this;
    UIDialog::Awake();
    BindElements();
    BindWinnable();
    if (engine::Engine* engine = engine::Engine::Current()) {
        winnableOnVirtualClock = engine->platform().ClockIsVirtual();
    }
    AdaptiveScreen();
    solitaireRule.Init(tableParent, *this);
    for (size_t i = 0; i < solitaireRule.playSlot.size() && i < playSlotParent.size(); ++i) {
        solitaireRule.playSlot[i]->SetParent(playSlotParent[i]);
    }
    PlacePileAnchors();
    RefreshHandType();
    ClearData();
    PlaceAnimPlayBottom();
}

void UIGame::Start() {
    RefreshModeText();
}

void UIGame::BindElements() {
    const engine::Node* root = node();
    textScore = engine::BindComponent<engine::Text>(root, "textScore");
    textTime = engine::BindComponent<engine::Text>(root, "textTime");
    textMove = engine::BindComponent<engine::Text>(root, "textMove");
    textModeName = engine::BindComponent<engine::Text>(root, "textModeName");
    mBtnUndo = engine::BindComponent<engine::Button>(root, "mBtnUndo");
    mBtnAutoPlay = engine::Bind(root, "mBtnAutoPlay");
    mMask = engine::Bind(root, "mMask");
    mDailyTip = engine::Bind(root, "mDailyTip");
    mMagicWandCountText = engine::BindComponent<engine::Text>(root, "mMagicWandCountText");
    mMagicWand = engine::Bind(root, "mMagicWand");
    mMagicWandFail = engine::Bind(root, "mMagicWandFail");
    if (auto* bar = engine::BindComponent<ui::DialogAnimation>(root, "Bottom")) {
        animsBottom.push_back(bar);
    }
    mToggleUp = engine::Bind(root, "mToggleUp");
    mToggleDown = engine::Bind(root, "mToggleDown");
    animPlayBottom = engine::Bind(root, "animPlayBottom");
    tableParent = engine::Bind(root, "tableParent");
    // The table cannot be built without a parent, so a template lacking this node gets a plain
    // one.
    if (!tableParent) {
        tableParent = node()->CreateChild("tableParent");
    }
    for (int i = 0; i < 7; ++i) {
        playSlotParent.push_back(engine::Bind(root, "playSlotParent" + std::to_string(i)));
    }
    deckSlotParent = engine::Bind(root, "deckSlotParent");
    drawSlotParent = engine::Bind(root, "drawSlotParent");
    deckSlotParentLeft = engine::Bind(root, "deckSlotParentLeft");
    drawSlotParentLeft = engine::Bind(root, "drawSlotParentLeft");
    // Both lists grow in step, right-hand and left-hand, so one index is valid in either.
    // RefreshHandType relies on that.
    for (int i = 0; i < 4; ++i) {
        winSlotParent.push_back(engine::Bind(root, "winSlotParent" + std::to_string(i)));
        winSlotParentLeft.push_back(engine::Bind(root, "winSlotParentLeft" + std::to_string(i)));
    }
    // Remembers where the template put the wand.
    if (mMagicWand) {
        wandRest_ = mMagicWand->position();
    }
    BindButton("mBtnNewGame", &UIGame::BtnShowTipGame);
    BindButton("mBtnUndo", &UIGame::BtnUndo);
    BindButton("mBtnHint", &UIGame::BtnHint);
    BindButton("mBtnMagicWand", &UIGame::BtnMagicWand);
    BindButton("mBtnAutoPlay", &UIGame::BtnAutoPlay);
    BindButton("mBtnDaily", &UIGame::BtnDaily);
    BindButton("mBtnOption", &UIGame::BtnOption);
    BindButton("mBtnBottomToggle", &UIGame::BtnSetBottomUpDown);
    // The stock's empty frame is its reset button.
    for (engine::Node* stock : {deckSlotParent, deckSlotParentLeft}) {
        // The search starts at each stock, not at the root, so that each finds its own mFrame.
        if (auto* reset = stock ? engine::BindComponent<engine::Button>(stock, "mFrame") : nullptr) {
            reset->AddListener([this] { BtnResetDeckCard(); });
        }
    }
}

// A button the template lacks is skipped, so the screen still works without it.
void UIGame::BindButton(const std::string& name, void (UIGame::*handler)()) {
    if (auto* button = engine::BindComponent<engine::Button>(node(), name)) {
        button->AddListener([this, handler] { (this->*handler)(); });
    }
}

// Counters.

void UIGame::AddScore(int score, bool needTimes) {
    // With needTimes a score of 5 adds 5 * 20 = 100. The total never drops below zero: 10 with -15
    // added gives 0, not -5.
    scoreNum = std::max(0, scoreNum + (needTimes ? score * 20 : score));
    if (textScore) {
        textScore->SetText(std::to_string(scoreNum));
    }
}

// A count of 0 is used by ClearData to rewrite the text. Even then the table is marked changed,
// which ClearData takes back at its end.
void UIGame::AddMove(int count) {
    moveNum += count;
    if (textMove) {
        textMove->SetText(std::to_string(moveNum));
    }
    tableChanged_ = true;
    MarkWinnableStale();
}

void UIGame::SetTimeNum(int seconds) {
    timeNum = seconds;
    ShowClock();
}

void UIGame::ShowClock() {
    if (textTime) {
        textTime->SetText(ClockText(timeNum));
    }
}

// The clock counts up. The isCounting test keeps a second ClockTask from running beside the first,
// which would add two seconds for each one.
void UIGame::StartTimeCountDown() {
    if (isCounting || !isPlayingGame || isWin) {
        return;
    }
    isCounting = true;
    clock_ = node()->StartTask(ClockTask());
}

// Has no end of its own; it runs until clock_ is stopped. Each start waits a full second first, so
// a pause 0.4 s into a second drops that part.
engine::Task UIGame::ClockTask() {
    while (true) {
        co_await engine::WaitRealSeconds(1);
        ++timeNum;
        ShowClock();
    }
}

void UIGame::PauseTimeCountDown() {
    clock_.Stop();
    isCounting = false;
}

void UIGame::StopTimeCountDown() {
    clock_.Stop();
    isCounting = false;
}

// A phone runs no frames in the background, so its clock does not count that time; a minimised
// window still runs them.
void UIGame::OnApplicationPause(bool paused) {
    if (paused) {
        // Remembers whether the clock was running, so one already paused by a dialog or a hint
        // does not start on return.
        countingBeforePause_ = isCounting;
        PauseTimeCountDown();
    } else if (countingBeforePause_) {
        countingBeforePause_ = false;
        StartTimeCountDown();
    }
}

void UIGame::SetUndoBtnCanClick(bool can) {
    if (mBtnUndo) {
        mBtnUndo->SetInteractable(can);
    }
}

// Left alone during auto-play, so the button that BtnAutoPlay has just hidden does not come back.
void UIGame::CheckForAutoPlay() {
    if (!isAutoPlay && mBtnAutoPlay) {
        mBtnAutoPlay->SetActive(solitaireRule.CheckCanAutoPlay());
        ShowWinnable(winnableShown_);
    }
}

// The mask goes up in BtnAutoPlay and comes down in ClearData; keys are refused in between. A
// template without a mask never blocks them.
bool UIGame::TakesKeys() const {
    return IsShow() && !(mMask && mMask->activeSelf());
}

bool UIGame::AutoPlayButtonShown() const {
    return mBtnAutoPlay && mBtnAutoPlay->activeSelf();
}

// Resets the counters, flags, clock, undo history and cards, but leaves isPlayingGame and
// isDraw3Card as they are. Callers set the first themselves, and a replay depends on the second
// staying.
void UIGame::ClearData() {
    scoreNum = 0;
    moveNum = 0;
    timeNum = 0;
    AddScore(0, false);
    AddMove(0);
    ShowClock();
    canClick = canHint = true;
    isAutoPlay = isWin = false;
    useMagicWandTime = 0;
    if (mBtnAutoPlay) {
        mBtnAutoPlay->SetActive(false);
    }
    if (mMask) {
        mMask->SetActive(false);
    }
    SetUndoBtnCanClick(false);
    StopTimeCountDown();
    // A running auto-play must stop before the cards are cleared, or it would go on moving cards
    // of the old game.
    autoPlay_.Stop();
    solitaireRule.history.Clear();
    solitaireRule.Clear();
    // Has to come last: AddMove(0) above set the flag, and a cleared table must not be saved over
    // the stored one.
    tableChanged_ = false;
}

// The life of a game.

void UIGame::StartGame() {
    // Set before PlaceAnimPlayBottom, which reads it to decide whether the invitation rests or
    // bobs.
    isPlayingGame = true;
    PlaceAnimPlayBottom();
    ClearData();
    // The setting is reversed here: false means three cards are drawn, true means one.
    isDraw3Card = !settings::DataSetting::Instance()->GetGameCardNum();
    solitaireRule.Deal();
    RefreshModeText();
    // Only the first three games are reported: a count of 0 is the first, 1 the second, 2 the
    // third.
    const int played = data::DataStatistics::Instance()->PlayTimes();
    if (played == 0) {
        Gameplay().BeforeFirstGame("play");
    } else if (played == 1) {
        Gameplay().BeforeSecondGame("play");
    } else if (played == 2) {
        Gameplay().BeforeThirdGame("play");
    }
    Gameplay().LevelStart();
    // The new deal replaces the saved table once its cards have landed.
    tableChanged_ = true;
}

// Deals the same cards again. The mode and the draw count stay, and no loss is recorded.
void UIGame::ReplayGame() {
    ClearData();
    solitaireRule.DealWithoutShuffle();
    Gameplay().LevelReplay();
    tableChanged_ = true;
}

void UIGame::AutoStarGame() {
    // With no saved cards nothing is touched, and isPlayingGame stays false on the first showing,
    // which tells AfterShow to deal.
    if (data::DataGameUser::Instance()->GetDataGamePlayingSave().savedCardListUC.empty()) {
        return;
    }
    isPlayingGame = true;
    PlaceAnimPlayBottom();
    ClearData();
    // A save that cannot be restored ends up like no save at all: the flag goes back and the
    // invitation bobs again.
    if (!solitaireRule.SetSavedCards()) {
        isPlayingGame = false;
        PlaceAnimPlayBottom();
    }
    RefreshModeText();
    // The restored table already matches its save, so writing it again would gain nothing.
    tableChanged_ = false;
}

// The cards vanish through DisappearCard before ClearData empties the table under them.
void UIGame::SetGameEnd() {
    isPlayingGame = false;
    solitaireRule.DisappearCard();
    PlaceAnimPlayBottom();
    ClearData();
}

// Saves at once without waiting for rest, as no further frame may come in the background.
// Auto-play is left out because BtnAutoPlay has already saved the table it started from.
void UIGame::SaveOnPause() {
    if (isPlayingGame && !isAutoPlay && !isWin) {
        solitaireRule.SaveCardList();
        tableChanged_ = false;
    }
}

// At rest means clicks are allowed, every slot from 0 to PLAY_SLOT7_UC inclusive is idle, and no
// card is moving.
bool UIGame::IsTableAtRest() const {
    if (!canClick) {
        return false;
    }
    for (int uc = 0; uc <= rules::CardAnchor::PLAY_SLOT7_UC; ++uc) {
        if (!solitaireRule.GetSlotByUC(uc)->IsIdle()) {
            return false;
        }
    }
    for (const table::UICard* card : solitaireRule.allCards) {
        if (card->IsMoving()) {
            return false;
        }
    }
    return true;
}

// Nothing is done unless a save, a refit or a winnable search is due, and all three wait for the
// table to rest. The refit goes first, then the search, then the save.
void UIGame::LateUpdate() {
    if (!(tableChanged_ || refitPending_ || winnableDue_)) {
        return;
    }
    if (!IsTableAtRest()) {
        // The last card lands after this update, and nothing else may be due to bring the
        // loop back: one more frame finds the table at rest.
        if (engine::Engine* engine = engine::Engine::Current()) {
            engine->RequestFrame();
        }
        return;
    }
    if (refitPending_) {
        ApplyFit();
    }
    if (winnableDue_) {
        // Cleared before the search, so a request raised while it runs is not wiped out
        // afterwards.
        winnableDue_ = false;
        SearchWinnable();
    }
    if (!tableChanged_) {
        return;
    }
    // One save per finished move: once the table is at rest again after a change.
    tableChanged_ = false;
    // The change mark is already gone here, so moves made during auto-play or after a win are
    // dropped, not saved later.
    if (isPlayingGame && !isAutoPlay && !isWin) {
        solitaireRule.SaveCardList();
    }
}

// Showing.

void UIGame::BeforeShow() {
    SetBottomUp();
    RefreshDailyTip();
    RefreshMagicWandText();
}

void UIGame::AfterShow() {
    // Everything below happens once, on the first showing; later showings keep the table as it is.
    if (isLogined) {
        return;
    }
    AutoStarGame();
    isLogined = true;
    if (UIControl::gUIControl && UIControl::gUIControl->isNewDay) {
        data::DataGameUser* user = data::DataGameUser::Instance();
        user->RecordLastDayCoin();
        if (!user->GetDataGameUser().hadPlayedGame) {
            user->SetNewPlayer();
            Gameplay().FirstOpen("open");
        }
    }
    // With nothing to restore the player comes to a dealt table, not an empty one.
    if (!isPlayingGame) {
        node()->StartTask(FirstDealTask());
    }
}

engine::Task UIGame::FirstDealTask() {
    // The deal lists load in the background; a newcomer's first games come from the easy list.
    for (int frame = 0; frame < kDealListFrames && !rules::SolvableData::Instance()->loaded; ++frame) {
        // Waits at most 120 frames, about 2 seconds at 60 frames a second, then deals even if the
        // lists are still not loaded.
        co_await engine::NextFrame();
    }
    // The player may have started a game during the wait; dealing now would throw it away.
    if (isPlayingGame) {
        co_return;
    }
    if (UIControl::gUIControl) {
        UIControl::gUIControl->gameMode = rules::GameMode::normal;
    }
    StartGame();
}

// The quit prompt appears only when no floating dialog is active on either layer.
void UIGame::BackKey() {
    const int floating = ActiveFloatDialogs(FindLayer("CanvasFloat"));
    const int ad = ActiveFloatDialogs(FindLayer("CanvasAd"));
    engine::Log("uiList.Length " + std::to_string(floating) + " uiList2.Length " + std::to_string(ad));
    if (floating == 0 && ad == 0) {
        ads::AdLogicManager::Instance()->ShowQuit();
    }
}

// The display.

void UIGame::RefreshDailyTip() {
    if (!mDailyTip) {
        return;
    }
    const daily::CalendarDate today = daily::Today();
    const daily::DataDayState* day =
        daily::DataGameDaily::Instance()->GetOneDaySave(today.year, today.month, today.day);
    // Shown only when today has a stored state that is not finished; a day with no entry hides the
    // tip.
    mDailyTip->SetActive(day && day->dayState != daily::DayState::isFinish);
}

void UIGame::RefreshMagicWandText() {
    SetMagicWandCount(data::DataGameUser::Instance()->GetDataGameUser().magicWand);
}

// A count of 0 shows "+" in place of the number; 3 shows "3".
void UIGame::SetMagicWandCount(int count) {
    if (mMagicWandCountText) {
        mMagicWandCountText->SetText(count == 0 ? "+" : std::to_string(count));
    }
}

void UIGame::RefreshModeText() {
    if (textModeName) {
        const char* key = GetGameMode() == rules::GameMode::daily ? "DAILY" : "CLASSIC";
        // Bound to the term, the caption also follows a language change by itself.
        if (auto* localized = textModeName->node()->GetComponent<settings::LocalizedText>()) {
            localized->SetKey(key);
        } else {
            textModeName->SetText(settings::DataSetting::Instance()->GetTextByKey(key));
        }
    }
    FitWinnablePlate();
}

// Moves stock, draw and win slots to the anchors of the chosen hand, then refreshes them, since
// their places follow from the new parent. The slots must exist, so Init has to run first.
void UIGame::RefreshHandType() {
    const bool left = settings::DataSetting::Instance()->GetGameHandType();
    rules::DataSolitaireRule& rule = solitaireRule;
    rule.deckSlot->SetParent(left ? deckSlotParentLeft : deckSlotParent);
    rule.drawSlot->SetParent(left ? drawSlotParentLeft : drawSlotParent);
    for (size_t k = 0; k < rule.winSlot.size() && k < winSlotParent.size(); ++k) {
        rule.winSlot[k]->SetParent(left ? winSlotParentLeft[k] : winSlotParent[k]);
    }
    rule.deckSlot->SetRefresh();
    rule.drawSlot->SetRefresh();
    rule.drawSlot->SetRefreshPos();
    for (rules::UIWinSlot* win : rule.winSlot) {
        win->SetRefresh();
    }
    // An anchor missing from the template is skipped.
    const auto show = [](engine::Node* anchor, bool on) {
        if (anchor) {
            anchor->SetActive(on);
        }
    };
    show(deckSlotParent, !left);
    show(drawSlotParent, !left);
    show(deckSlotParentLeft, left);
    show(drawSlotParentLeft, left);
    for (size_t k = 0; k < winSlotParent.size(); ++k) {
        show(winSlotParent[k], !left);
        show(winSlotParentLeft[k], left);
    }
}

// The bottom bar.

void UIGame::PlayBottomBar(bool forwards) {
    for (ui::DialogAnimation* anim : animsBottom) {
        anim->Play(forwards);
    }
}

// bottomIsDown keeps its old value until the last line. From up (false) the bar plays forwards,
// mToggleDown goes off and mToggleUp on, and only then does the flag turn true.
void UIGame::BtnSetBottomUpDown() {
    PlayBottomBar(!bottomIsDown);
    if (mToggleDown) {
        mToggleDown->SetActive(bottomIsDown);
    }
    if (mToggleUp) {
        mToggleUp->SetActive(!bottomIsDown);
    }
    bottomIsDown = !bottomIsDown;
}

// Can be called in either state: the animation plays only if the bar is down, while the toggles
// are set regardless, so they match the bar on the first showing too.
void UIGame::SetBottomUp() {
    if (bottomIsDown) {
        PlayBottomBar(false);
        bottomIsDown = false;
    }
    if (mToggleDown) {
        mToggleDown->SetActive(true);
    }
    if (mToggleUp) {
        mToggleUp->SetActive(false);
    }
}

// The invitation to play bobs while no game is on the table and rests otherwise.
void UIGame::PlaceAnimPlayBottom() {
    // The old tween loops without end, so it must be killed or it would keep moving the node
    // against the new position.
    if (animPlay_) {
        animPlay_->Kill();
        animPlay_.reset();
    }
    if (!animPlayBottom) {
        return;
    }
    // Set in both cases, so that each bob starts from the same place and does not drift.
    animPlayBottom->SetPosition(kAnimPlayRest);
    if (!isPlayingGame) {
        animPlay_ = engine::DoLocalMove(animPlayBottom, kAnimPlayRest + engine::Vec2{0, kAnimPlayLift},
                                        kAnimPlayHalfCycle);
        animPlay_->SetEase(engine::Ease::InOutSine).SetLoops(-1, engine::LoopType::Yoyo);
    }
}

// Buttons.

void UIGame::BtnShowTipGame() {
    PauseTimeCountDown();
    UIControl* control = UIControl::gUIControl;
    // The template is checked first because ShowTipGame returns nothing that would tell whether a
    // dialog opened.
    if (control && control->HasDialogTemplate("UITipGame")) {
        control->ShowTipGame(true);
        return;
    }
    // Without the new-game dialog the button deals at once.
    DealNewClassicGame();
}

void UIGame::DealNewClassicGame() {
    // Leaving an unfinished game counts as a loss. It is recorded before StartGame, which rereads
    // the draw setting; the loss belongs to the draw count the old game was played with.
    if (isPlayingGame && !isWin) {
        data::DataStatistics::Instance()->LoseBattle(isDraw3Card);
    }
    if (UIControl::gUIControl) {
        UIControl::gUIControl->gameMode = rules::GameMode::normal;
    }
    StartGame();
}

void UIGame::BtnUndo() {
    if (isPlayingGame) {
        solitaireRule.UndoLastMove();
    }
}

// The clock stops for the hint, and nothing here starts it again.
void UIGame::BtnHint() {
    if (canHint && isPlayingGame) {
        PauseTimeCountDown();
        solitaireRule.Hint();
    }
}

void UIGame::BtnResetDeckCard() {
    engine::Log("BtnResetDeckCard");
    solitaireRule.TryResetDeckCard();
}

// Does for a key what a tap on the stock does. The top card goes through the slot's own click
// handler, and an empty stock takes the path of the reset button.
void UIGame::DrawOrResetStock() {
    if (!isPlayingGame || !TakesKeys()) {
        return;
    }
    table::UICard* top = solitaireRule.deckSlot->Peek();
    if (!top) {
        BtnResetDeckCard();
        return;
    }
    StartTimeCountDown();
    solitaireRule.deckSlot->OnUICardClick(*top);
}

void UIGame::BtnAutoPlay() {
    if (mMask) {
        mMask->SetActive(true);
    }
    if (mBtnAutoPlay) {
        mBtnAutoPlay->SetActive(false);
    }
    isAutoPlay = true;
    // Saved before the routine starts, because LateUpdate writes nothing while isAutoPlay is set.
    // The stored table is thus the one from before auto-play.
    solitaireRule.SaveCardList();
    tableChanged_ = false;
    // The handle is kept so that ClearData can stop the routine.
    autoPlay_ = node()->StartTask(rules::AutoPlayRoutine(solitaireRule, *this));
}

void UIGame::BtnDaily() {
    PauseTimeCountDown();
    if (UIControl::gUIControl) {
        UIControl::gUIControl->ShowTipDaily(true);
    }
}

void UIGame::BtnOption() {
    PauseTimeCountDown();
    if (UIControl::gUIControl) {
        UIControl::gUIControl->ShowTipOption(true);
    }
}

// What the table reads.

void UIGame::PlayAudio(const std::string& name) {
    if (UIControl::gUIControl) {
        UIControl::gUIControl->PlayAudio(name);
    }
}

table::LayoutScale UIGame::GetLayoutScale() const {
    if (UIControl::gUIControl) {
        return UIControl::gUIControl->GetLayoutScale();
    }
    engine::Engine* engine = engine::Engine::Current();
    // Without a controller the fit comes from the platform's screen size, or from 720 x 1280 when
    // there is no engine either.
    return table::LayoutScale::ForScreen(engine ? engine->platform().ScreenSize() : engine::Vec2{720, 1280});
}

// The mode is stored in the controller, so it outlives a single deal; without a controller every
// game counts as normal.
rules::GameMode UIGame::GetGameMode() const {
    return UIControl::gUIControl ? UIControl::gUIControl->gameMode : rules::GameMode::normal;
}

}  // namespace game
