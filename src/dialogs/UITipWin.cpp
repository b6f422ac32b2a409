/*
 * Drives the win dialog from the result to the next game. BeforeShow records the score and fills
 * the texts, and AfterShow starts ShowSequence, which reveals the records one by one and ends with
 * the next button. Up to the last theme unlock, BtnNext then swaps the score panel for the theme
 * panel and ProgressAnimation moves its pointer, ending in OpenLock when a theme is won. Beyond
 * that BtnNext goes straight to BtnPlay. The win count read in BeforeShow is kept in winTimes_ and
 * steers all the later steps.
 */
#include "dialogs/UITipWin.h"

#include <string>

#include "ads/AdSdk.h"
#include "ads/UIGiftIcon.h"
#include "adtypes/AdFormat.h"
#include "analytics/AnalyticsManager.h"
#include "analytics/HalberdManager.h"
#include "analytics/SolitaireAnalyics.h"
#include "data/DataGameUser.h"
#include "data/DataStatistics.h"
#include "engine/Log.h"
#include "engine/Tween.h"
#include "engine/template/Template.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "game/GameNumbers.h"
#include "game/UIControl.h"
#include "game/UIGame.h"
#include "rules/Define.h"
#include "settings/LocalizedText.h"
#include "theme/UISpritePool.h"
#include "ui/DialogAnimation.h"

namespace dialogs {
namespace {

// Wins 5, 10, 15 and so on earn a wand. ShowSequence pays it beyond MaxUnlocBGkWinTimes and
// BtnNext pays it up to that limit; the two conditions exclude each other, so a win isn't paid
// twice.
constexpr int kWandEveryWins = 5;
constexpr float kScoreBoxAwayX = -530;
constexpr double kSlideSeconds = 0.5;
constexpr float kPointerBobY = 58;
constexpr engine::Color kRecordColor{0.89f, 0.24f, 0, 1};
// Where the number of wins still needed goes into "TIP_WIN_MORE_WINS".
const char* const kLeftWinsMarkupOpen = "<size=35><color=#E88104FF> ";
const char* const kLeftWinsMarkupClose = " </color></size>";

game::UIGame* Game() {
    return game::UIGame::gInstance;
}

game::UIControl* Control() {
    return game::UIControl::gUIControl;
}

// A text without a LocalizedText component keeps what its template gave it.
void SetTerm(engine::Text* text, const std::string& key) {
    if (!text) {
        return;
    }
    if (auto* localized = text->node()->GetComponent<settings::LocalizedText>()) {
        localized->SetKey(key);
    }
}

void SetShown(engine::Node* node, bool shown) {
    if (node) {
        node->SetActive(shown);
    }
}

// Shows a banner or badge, popping in when its template gives it an animation.
void Reveal(engine::Node* node) {
    if (!node) {
        return;
    }
    node->SetActive(true);
    if (auto* anim = node->GetComponent<ui::DialogAnimation>()) {
        anim->Play(true);
    }
}

void SetNumber(engine::Text* text, int value) {
    if (text) {
        text->SetText(std::to_string(value));
    }
}

// Keeps the order of the children, because OpenOneCircle uses the index as the circle's place on
// the bar. A missing parent gives an empty list.
std::vector<engine::Node*> ChildrenOf(engine::Node* root, const std::string& name) {
    std::vector<engine::Node*> out;
    if (engine::Node* parent = engine::Bind(root, name)) {
        for (const auto& child : parent->children()) {
            out.push_back(child.get());
        }
    }
    return out;
}

// The tween's getter and setter hold the bare image pointer, so the image has to live as long as
// the tween. Alpha is part of the target colour.
engine::TweenPtr FadeImage(engine::Image* image, engine::Color to, double seconds) {
    return engine::DoColor(
        image->node(), [image] { return image->color(); }, [image](engine::Color c) { image->SetColor(c); },
        to, seconds);
}

}  // namespace

// Without a controller the win is treated as a normal one.
bool UITipWin::IsDaily() {
    return Control() && Control()->gameMode == rules::GameMode::daily;
}

void UITipWin::Awake() {
    UIFloatDialog::Awake();
    const engine::Node* root = node();
    textScore = engine::BindComponent<engine::Text>(root, "textScore");
    textTime = engine::BindComponent<engine::Text>(root, "textTime");
    textMove = engine::BindComponent<engine::Text>(root, "textMove");
    textDailyRecord = engine::BindComponent<engine::Text>(root, "textDailyRecord");
    textRecord = engine::BindComponent<engine::Text>(root, "textRecord");
    mAniWin = engine::Bind(root, "mAniWin");
    mAniRecordMove = engine::Bind(root, "mAniRecordMove");
    mAniRecordTime = engine::Bind(root, "mAniRecordTime");
    mAniRecordScore = engine::Bind(root, "mAniRecordScore");
    mParticle = engine::Bind(root, "mParticle");
    mBtnNext = engine::BindComponent<engine::Button>(root, "mBtnNext");
    textNextBtn = engine::BindComponent<engine::Text>(root, "textNextBtn");
    mBtnPlay = engine::BindComponent<engine::Button>(root, "mBtnPlay");
    textDoneBtn = engine::BindComponent<engine::Text>(root, "textDoneBtn");
    mBtnClose = engine::BindComponent<engine::Button>(root, "mBtnClose");
    mScoreBox = engine::Bind(root, "mScoreBox");
    mThemeBox = engine::Bind(root, "mThemeBox");
    mBarCircles = ChildrenOf(node(), "mBarCircles");
    mBarCircleFlashs = ChildrenOf(node(), "mBarCircleFlashs");
    mPointer = engine::Bind(root, "mPointer");
    imgLock = engine::BindComponent<engine::Image>(root, "imgLock");
    imgLockBg = engine::BindComponent<engine::Image>(root, "imgLockBg");
    imgCurrentBg = engine::BindComponent<engine::Image>(root, "imgCurrentBg");
    imgNextBg = engine::BindComponent<engine::Image>(root, "imgNextBg");
    textCompleteTimeDetail = engine::BindComponent<engine::Text>(root, "textCompleteTimeDetail");
    textCompleteTime = engine::BindComponent<engine::Text>(root, "textCompleteTime");
    textLeftTime = engine::BindComponent<engine::Text>(root, "textLeftTime");
    uiGiftIcon = engine::BindComponent<ads::UIGiftIcon>(root, "uiGiftIcon");
    mMagicWandGiftGo = engine::Bind(root, "mMagicWandGiftGo");
    SetBtnOnClick(mBtnNext, [this] { BtnNext(); });
    SetBtnOnClick(mBtnPlay, [this] { BtnPlay(); });
    SetBtnOnClick(mBtnClose, [this] { BtnClose(); });
    // These start hidden and are brought in later by the sequence or the progress steps. Null
    // entries are fine, as SetShown skips them.
    for (engine::Node* hidden : {mAniWin, mAniRecordMove, mAniRecordTime, mAniRecordScore, mParticle,
                                 mBtnNext ? mBtnNext->node() : nullptr, mBtnPlay ? mBtnPlay->node() : nullptr,
                                 mThemeBox, mMagicWandGiftGo}) {
        SetShown(hidden, false);
    }
}

void UITipWin::BeforeShow() {
    data::DataStatistics& stats = *data::DataStatistics::Instance();
    winTimes_ = stats.WinTimes();
    SetShown(mMagicWandGiftGo, false);
    // themeGapCount is needed by every later placement on the bar, so it is set before the dialog
    // can be tapped.
    const WinProgress progress = ProgressAtWin(winTimes_);
    themeGapCount = progress.themeGapCount;

    const std::string doneKey = IsDaily() ? "TIP_WIN_BUTTON_DONE" : "TIP_WIN_BUTTON_PLAY";
    // Beyond the last unlock there is no theme panel and the next button itself starts the next
    // step, so it carries the final wording. Otherwise that wording goes to the button shown after
    // the progress.
    if (winTimes_ > rules::Define::MaxUnlocBGkWinTimes) {
        SetTerm(textNextBtn, doneKey);
    } else {
        SetTerm(textNextBtn, "TIP_WIN_BUTTON_NEXT");
        SetTerm(textDoneBtn, doneKey);
    }

    const game::UIGame* game = Game();
    const int score = game ? game->scoreNum : 0;
    // Both calls store the score and tell whether it is a record, so they must come before the
    // record texts are read below.
    isNewDailyRecord = stats.SetDailyRecord(score);
    isNewRecord = stats.SetRecord(score);
    SetNumber(textScore, score);
    if (textTime) {
        textTime->SetText(game::ClockText(game ? game->timeNum : 0));
    }
    SetNumber(textMove, game ? game->moveNum : 0);
    // On a new record the text opens with the earlier best, and ShowSequence later flips it to the
    // new one. If the best was 500 and the score is 620, it shows 500 first and then 620.
    SetNumber(textDailyRecord, isNewDailyRecord ? stats.LastTodayBestScore() : stats.DailyRecordScore());
    SetNumber(textRecord, isNewRecord ? stats.LastBestScore() : stats.AllRecordScore());
    if (Control()) {
        Control()->PlayAudio("g_victory");
    }
}

void UITipWin::AfterShow() {
    SetShown(mParticle, true);
    StartRoutine(ShowSequence());
    if (uiGiftIcon) {
        uiGiftIcon->ShowAdIcon();
    }
}

engine::Task UITipWin::ShowSequence() {
    data::DataStatistics& stats = *data::DataStatistics::Instance();
    Reveal(mAniWin);
    co_await engine::WaitRealSeconds(0.8);
    if (stats.GetIsNewRecordInMove()) {
        Reveal(mAniRecordMove);
        co_await engine::WaitRealSeconds(0.3);
    }
    if (stats.GetIsNewRecordInTime()) {
        Reveal(mAniRecordTime);
        co_await engine::WaitRealSeconds(0.3);
    }
    if (stats.GetIsNewRecordInScore()) {
        Reveal(mAniRecordScore);
        co_await engine::WaitRealSeconds(0.3);
    }
    if (isNewDailyRecord) {
        RecordFlip(textDailyRecord, stats.DailyRecordScore());
        // Slightly shorter than the 0.4 seconds a flip takes, so the next step begins just before
        // the text is back at full height.
        co_await engine::WaitRealSeconds(0.35);
    }
    if (isNewRecord) {
        RecordFlip(textRecord, stats.AllRecordScore());
        co_await engine::WaitRealSeconds(0.35);
    }
    co_await engine::WaitRealSeconds(0.25);
    if (winTimes_ > rules::Define::MaxUnlocBGkWinTimes && winTimes_ % kWandEveryWins == 0) {
        data::DataGameUser::Instance()->AddMagicWand(1);
        analytics::SolitaireAnalyics::Instance()->RSMagicWand("SourceLvComplete");
        if (Control()) {
            Control()->ShowGetGiftMagicWanb();
        }
        co_await engine::WaitRealSeconds(0.25);
    }
    // The next button comes last, so the theme panel can't be opened while records are still being
    // revealed.
    if (mBtnNext) {
        SetShown(mBtnNext->node(), true);
    }
}

// Squeezes the text to zero height, changes number and colour while nothing can be seen, and opens
// it again. The width scale is kept, while the height scale ends at 1 whatever it was before.
void UITipWin::RecordFlip(engine::Text* text, int best) {
    if (!text) {
        return;
    }
    engine::Node* n = text->node();
    const engine::Vec2 scale = n->scale();
    engine::DoScale(n, {scale.x, 0}, 0.2)->SetEase(engine::Ease::Linear).OnComplete([n, text, scale, best] {
        text->SetColor(kRecordColor);
        text->SetText(std::to_string(best));
        engine::DoScale(n, {scale.x, 1}, 0.2)->SetEase(engine::Ease::Linear);
    });
}

void UITipWin::BtnNext() {
    if (winTimes_ > rules::Define::MaxUnlocBGkWinTimes) {
        BtnPlay();
        return;
    }
    // A second tap while the panels slide would count the wand twice.
    if (progressStarted_ || IsClosing()) {
        return;
    }
    progressStarted_ = true;
    if (mScoreBox) {
        engine::Node* box = mScoreBox;
        engine::DoLocalMove(box, {kScoreBoxAwayX, box->position().y}, kSlideSeconds)
            ->SetEase(engine::Ease::Linear)
            .OnComplete([box] { box->SetActive(false); });
    }
    // Worked out from the same winTimes_ as in BeforeShow, so oneThemeTime and themeGapCount
    // belong to the same stretch of wins.
    const WinProgress progress = ProgressAtWin(winTimes_);
    oneThemeTime = progress.oneThemeTime;
    currentbgIndex = progress.currentbgIndex;
    const theme::UISpritePool& sprites = *theme::UISpritePool::Instance();
    if (imgCurrentBg) {
        imgCurrentBg->SetSprite(
            sprites.GetUISpriteByName("theme" + std::to_string(currentbgIndex) + "_medium"));
    }
    if (imgNextBg) {
        // The theme being worked towards is the one after the current: index 3 shows theme3_medium
        // and theme4_medium. OpenLock announces the same following number.
        imgNextBg->SetSprite(
            sprites.GetUISpriteByName("theme" + std::to_string(currentbgIndex + 1) + "_medium"));
    }
    engine::Log("oneThemeTime " + std::to_string(oneThemeTime));

    // The bar opens one step behind so that ProgressAnimation has a step to show. On the third win
    // of a stretch the pointer starts at place 2 and later moves to 3; on the first win it starts
    // at 0.
    if (oneThemeTime == 1) {
        if (mPointer) {
            mPointer->SetPosition({ProgressPointX(0, themeGapCount), kProgressPointY});
        }
        OpenOneCircle(0);
    } else {
        PlacePointer(oneThemeTime - 1);
        OpenOneCircle(oneThemeTime - 1);
    }

    // Here the wand is shown inside the theme panel and on the game screen's counter, instead of
    // through the gift notice that ShowSequence opens.
    if (winTimes_ % kWandEveryWins == 0) {
        data::DataGameUser::Instance()->AddMagicWand(1);
        analytics::SolitaireAnalyics::Instance()->RSMagicWand("SourceLvComplete");
        if (Game()) {
            Game()->RefreshMagicWandText();
        }
        SetShown(mMagicWandGiftGo, true);
    }

    SetShown(mThemeBox, true);
    SetNumber(textCompleteTime, winTimes_);
    // With a gap of 5, the third win leaves 2 and the text asks for 2 more wins; the fifth leaves
    // 0 and announces the theme.
    const int left = themeGapCount - oneThemeTime;
    if (textLeftTime) {
        if (auto* localized = textLeftTime->node()->GetComponent<settings::LocalizedText>()) {
            if (left <= 0) {
                localized->SetKey("TIP_WIN_GET_THEME");
            } else {
                localized->SetKey("TIP_WIN_MORE_WINS",
                                  kLeftWinsMarkupOpen + std::to_string(left) + kLeftWinsMarkupClose);
            }
        }
    }
    // Must follow the text changes above, since it measures the width of the win count.
    LayOutWinCount();
    if (mThemeBox) {
        engine::DoLocalMove(mThemeBox, {0, mThemeBox->position().y}, kSlideSeconds)
            ->SetEase(engine::Ease::Linear)
            .OnComplete([this] { StartRoutine(ProgressAnimation()); });
    }
}

// Sizes the caption and the number to their contents and places them at equal distances either
// side of x 0. Widths of 180 and 30 give (180 + 30 + 15) / 2 = 112.5, so they go to -112.5 and
// 112.5.
void UITipWin::LayOutWinCount() {
    if (!textCompleteTimeDetail || !textCompleteTime) {
        return;
    }
    const float w1 = textCompleteTimeDetail->PreferredWidth();
    const float w2 = textCompleteTime->PreferredWidth();
    const float h = (w1 + w2 + 15) * 0.5f;
    engine::Log("rightwidth " + std::to_string(h));
    textCompleteTimeDetail->node()->SetSizeDelta({w1, 50});
    textCompleteTime->node()->SetSizeDelta({w2, 50});
    textCompleteTimeDetail->node()->SetPosition({-h, 8});
    textCompleteTime->node()->SetPosition({h, 8});
}

void UITipWin::PlacePointer(int index) {
    if (mPointer) {
        mPointer->SetPosition({ProgressPointX(index, themeGapCount), kProgressPointY});
    }
}

// Sets every circle on or off for step `num`, so nothing remains from an earlier step and calls
// may come in any order. The lists may differ in length or be empty.
void UITipWin::OpenOneCircle(int num) {
    for (size_t i = 0; i < mBarCircles.size(); ++i) {
        mBarCircles[i]->SetActive(CircleLit(static_cast<int>(i), num, themeGapCount));
    }
    for (size_t i = 0; i < mBarCircleFlashs.size(); ++i) {
        mBarCircleFlashs[i]->SetActive(HalfCircleShown(static_cast<int>(i), num, themeGapCount));
    }
}

// Shows the newest win on the bar, then offers the way on. A completed stretch slides the pointer
// to the end and opens the lock; other wins end with the play button.
engine::Task UITipWin::ProgressAnimation() {
    co_await engine::WaitSeconds(0.3);
    const bool unlocks = oneThemeTime == themeGapCount;
    if (mPointer) {
        const float y = mPointer->position().y;
        if (unlocks) {
            engine::DoLocalMove(mPointer, {ProgressPointX(themeGapCount, themeGapCount), y}, kSlideSeconds)
                ->SetEase(engine::Ease::InOutQuart);
        } else if (themeGapCount == 14 && oneThemeTime % 2 == 1) {
            OpenOneCircle(oneThemeTime);
            engine::DoLocalMove(mPointer, {mPointer->position().x, kPointerBobY}, 0.5)
                ->SetLoops(-1, engine::LoopType::Yoyo);
        } else {
            const int num = oneThemeTime;
            engine::DoLocalMove(mPointer, {ProgressPointX(num, themeGapCount), y}, kSlideSeconds)
                ->SetEase(engine::Ease::InOutQuart)
                .OnComplete([this, num] { OpenOneCircle(num); });
        }
    }
    // Longer than the 0.5 second slide, so the pointer is at rest before the lock opens or the
    // button appears.
    co_await engine::WaitSeconds(0.9);
    if (unlocks) {
        OpenLock();
    } else if (mBtnPlay) {
        SetShown(mBtnPlay->node(), true);
    }
}

// Lets the lock grow and fade, then reports the unlock, opens the new-skin dialog and shows the
// play button. The backing fades for 0.4 seconds after a delay of 0.2 and so ends together with
// the lock's 0.6.
void UITipWin::OpenLock() {
    if (imgLockBg) {
        FadeImage(imgLockBg, {1, 1, 1, 0}, 0.4)->SetDelay(0.2);
    }
    const int unlocked = currentbgIndex + 1;
    auto opened = [this, unlocked] {
        analytics::AnalyticsManager::Instance()->OnEvent("UnlockNewSkin", std::to_string(unlocked));
        if (Control()) {
            Control()->ShowTipNewSkin(unlocked, true);
        }
        if (mBtnPlay) {
            SetShown(mBtnPlay->node(), true);
        }
    };
    // With no lock to animate, the unlock is still reported and the play button still appears.
    if (!imgLock) {
        opened();
        return;
    }
    engine::DoScale(imgLock->node(), {1.5f, 1.5f}, 0.6);
    engine::Color clear = imgLock->color();
    clear.a = 0;
    FadeImage(imgLock, clear, 0.6)->OnComplete(opened);
}

// A daily win ends the game now and returns to the calendar after closing. A normal win asks for
// the interstitial while the dialog is still up, and deals the next game once it has closed.
void UITipWin::BtnPlay() {
    if (IsClosing()) {
        return;
    }
    if (IsDaily()) {
        if (Game()) {
            Game()->SetGameEnd();
        }
        SetAfterCloseCallback([] {
            if (Control()) {
                Control()->ShowTipDaily(true);
            }
        });
    } else {
        ads::AdSdk::Instance()->ShowSmartInterstitial(data::DataStatistics::Instance()->PlayTimes(), {});
        analytics::HalberdManager::Instance()->AdEnterScreen("game_complete", ads::AdFormat::Interstitial);
        SetAfterCloseCallback([] {
            if (Game()) {
                Game()->StartGame();
                Game()->SetBottomUp();
            }
        });
    }
    Close(true);
}

// Leaves without a new deal and without an advert: a daily win goes back to the calendar, a normal
// one to the finished table.
void UITipWin::BtnClose() {
    if (IsClosing()) {
        return;
    }
    if (Game()) {
        Game()->SetGameEnd();
    }
    // Read now and copied into the callback, so a mode change before the dialog has closed can't
    // alter where it leads.
    const bool daily = IsDaily();
    SetAfterCloseCallback([daily] {
        if (daily) {
            if (Control()) {
                Control()->ShowTipDaily(true);
            }
        } else if (Game()) {
            Game()->SetBottomUp();
        }
    });
    Close(true);
}

// The particles go first, so they aren't left playing over the closing animation.
void UITipWin::Close(bool playAnim) {
    SetShown(mParticle, false);
    UIFloatDialog::Close(playAnim);
}

// Refreshes the game screen's daily tip before the base class does its own closing work.
void UITipWin::DoAfterClose() {
    if (Game()) {
        Game()->RefreshDailyTip();
    }
    UIFloatDialog::DoAfterClose();
}

}  // namespace dialogs
