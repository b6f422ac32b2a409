/*
 * Spreads the start-up work over many frames by giving up control after each step, so the
 * percentage can be drawn in between. The control object is fetched once and tested at each use,
 * so without it the sequence still runs to its end but makes and shows no game screen.
 */
#include "game/UILoadingScene.h"

#include "ads/AdLogicManager.h"
#include "audio/SoundManager.h"
#include "data/DataGameUser.h"
#include "data/DataStatistics.h"
#include "engine/Log.h"
#include "engine/template/Template.h"
#include "engine/widgets/Text.h"
#include "game/UIControl.h"
#include "game/UIGame.h"
#include "rules/SolvableData.h"
#include "settings/DataSetting.h"
#include "theme/UISpritePool.h"

namespace game {
namespace {
// The count-up of the last frames: from 80 to 99 per cent, one a frame.
constexpr int kCountUpStart = 80;
// Exclusive: the last value shown is 99.
constexpr int kCountUpEnd = 100;
}  // namespace

void UILoadingScene::Awake() {
    textLoading = engine::BindComponent<engine::Text>(node(), "textLoading");
    progressFill_ = engine::Bind(node(), "mProgressFill");
    if (progressFill_) {
        // The full width must be read before the first ShowPercent, which shrinks the fill to
        // zero.
        progressWidth_ = progressFill_->sizeDelta().x;
    }
    ShowPercent(0);
}

void UILoadingScene::Start() {
    if (UIControl::gUIControl) {
        canvasAd = UIControl::gUIControl->canvasAd;
    }
    node()->StartTask(Sequence());
}

void UILoadingScene::ShowPercent(int percent) {
    // Zero leaves the text as it was and only empties the bar. At 50 the fill is half of
    // progressWidth_.
    if (textLoading && percent > 0) {
        textLoading->SetText(std::to_string(percent) + "%");
    }
    if (progressFill_) {
        progressFill_->SetSizeDelta(
            {progressWidth_ * static_cast<float>(percent) / 100.0f, progressFill_->sizeDelta().y});
    }
}

engine::Task UILoadingScene::Sequence() {
    UIControl* control = UIControl::gUIControl;
    step = 1;
    ShowPercent(10);
    co_await engine::NextFrame();
    step = 2;
    co_await engine::NextFrame();
    step = 3;
    ShowPercent(15);
    co_await engine::NextFrame();
    step = 4;
    ShowPercent(20);
    // The result is unused here; the call serves to reach the holder at this point, ahead of
    // CreateGame. The same goes for the other bare Instance calls below.
    audio::SoundManager::Instance();
    co_await engine::NextFrame();
    step = 5;
    ShowPercent(30);
    co_await engine::NextFrame();
    step = 6;
    ShowPercent(35);
    data::DataGameUser::Instance();
    co_await engine::NextFrame();
    step = 7;
    ShowPercent(40);
    data::DataStatistics::Instance();
    co_await engine::NextFrame();
    step = 8;
    ShowPercent(45);
    co_await engine::NextFrame();
    step = 9;
    ShowPercent(50);
    rules::SolvableData::Instance();
    if (control) {
        control->bgParent->SetActive(true);
        control->SetThemeBg(settings::DataSetting::Instance()->GetThemeBg());
        control->CreateGame();
    }
    ShowPercent(55);
    co_await engine::NextFrame();
    step = 10;
    ShowPercent(60);
    if (control) {
        control->InitTipBackdrop();
    }
    co_await engine::NextFrame();
    step = 11;
    ShowPercent(65);
    if (control) {
        control->InitTipDaily();
    }
    co_await engine::NextFrame();
    step = 12;
    ShowPercent(75);
    theme::UISpritePool::Instance()->LoadThemePreviewImage();
    co_await engine::NextFrame();
    step = 13;
    ShowPercent(78);
    int counter = kCountUpStart;
    ShowPercent(counter++);
    co_await engine::NextFrame();
    // Shows 81 to 99 in 19 frames, which takes step from 13 to 32; the assignment after the loop
    // makes it 33.
    while (counter < kCountUpEnd) {
        ++step;
        ShowPercent(counter++);
        co_await engine::NextFrame();
    }
    step = 33;
    // Read only now, well after the CreateGame call above.
    UIGame* game = control ? control->uiGame : nullptr;
    if (game) {
        // A local copy lets the callback capture the layer by value and not depend on this screen.
        // The callback is set before Show so that it is in place when the showing ends.
        engine::Node* adLayer = canvasAd;
        game->SetAfterShowCallback(
            [adLayer] { ads::AdLogicManager::Instance()->ShowUpgradeDialog(adLayer); });
        game->Show(true);
    }
    // Comes last, with no co_await after it, so nothing relies on a task going on under an
    // inactive node.
    node()->SetActive(false);
    engine::Log("Load MainScene Complete!");
}

}  // namespace game
