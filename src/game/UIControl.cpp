/*
 * Runs the app's top level: it builds the canvas layers, starts sound, analytics and adverts, and
 * creates the loading and game screens. Awake sets up what the rest relies on, Start applies the
 * saved settings and the new day, and Update polls for changes of screen size, banner and open
 * dialogs. Keys and the back key arrive through engine hooks and go to an advert, a dialog or the
 * game, depending on what is on top. The global pointer is valid from Awake until the destructor.
 */
#include "game/UIControl.h"

#include "adconfig/AdConfig.h"
#include "ads/AdLogicManager.h"
#include "ads/AdSdk.h"
#include "ads/TestAdFullScreen.h"
#include "adtypes/AdMessages.h"
#include "analytics/AnalyticsManager.h"
#include "analytics/HalberdManager.h"
#include "analytics/SolitaireAnalyics.h"
#include "audio/PlayAudio.h"
#include "audio/ScenePlayer.h"
#include "daily/DataGameDaily.h"
#include "data/DataGameUser.h"
#include "data/DataStatistics.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/WallClock.h"
#include "engine/template/Template.h"
#include "game/GameNumbers.h"
#include "game/UIGame.h"
#include "game/UILoadingScene.h"
#include "notify/VexaNotificationSetting.h"
#include "settings/DataSetting.h"
#include "theme/ResourceLoader.h"
#include "theme/UISpritePool.h"
#include "ui/BackKey.h"
#include "ui/DialogFit.h"
#include "ui/DialogLayer.h"
#include "ui/UIFloatDialog.h"

namespace game {
namespace {

// Sorting orders of the four layers, bottom to top.
constexpr int kBgOrder = 0;
constexpr int kMainOrder = 10;
constexpr int kFloatOrder = 20;
constexpr int kAdOrder = 30;

constexpr const char* kMusicClip = "Sound/bgm_main.mp3";
// Seconds of real time between the first frame and the start of the ad machinery.
constexpr double kServiceDelay = 1.0;

// Looks at the layer's direct children only. Destroyed nodes can still be in the list, and hidden
// ones don't count as open.
bool HasOpenDialog(const engine::Node* layer) {
    for (const auto& child : layer->children()) {
        if (!child->IsDestroyed() && child->activeSelf() && child->GetComponent<ui::UIFloatDialog>()) {
            return true;
        }
    }
    return false;
}

// The full-screen advert on the ad layer, if one is shown. It covers the game like a screen of
// its own: the keys go to it, not to the game below.
ads::TestAdFullScreen* ShownFullScreenAd(const engine::Node* layer) {
    for (const auto& child : layer->children()) {
        if (!child->IsDestroyed() && child->activeSelf()) {
            if (auto* ad = child->GetComponent<ads::TestAdFullScreen>()) {
                return ad;
            }
        }
    }
    return nullptr;
}

engine::Node* StretchedChild(engine::Node* parent, const std::string& name) {
    engine::Node* n = parent->CreateChild(name);
    n->Stretch();
    return n;
}

}  // namespace

// The engine's hooks and the bus listener capture this object, so they must be gone before it is.
// The global is cleared only if it still points here.
UIControl::~UIControl() {
    if (gUIControl == this) {
        gUIControl = nullptr;
    }
    if (engine::Engine* engine = engine::Engine::Current()) {
        engine->onKey = nullptr;
        engine->onBackKey = nullptr;
    }
    // Unset until ServiceTask has passed its delay, so there may be nothing to remove.
    if (adConfigListener_) {
        if (engine::Engine* engine = engine::Engine::Current()) {
            engine->bus().RemoveListener(adConfigListener_);
        }
    }
}

void UIControl::Awake() {
    engine::Engine& engine = *engine::Engine::Current();
    analytics::SolitaireAnalyics::Instance()->Init();
    layout_ = table::LayoutScale::ForScreen(engine.platform().ScreenSize());
    // Remembered so that Update can tell when the screen size has changed.
    fittedScreen_ = layout_.screen;
    isMatchWidth = layout_.isMatchWidth;
    Rate = layout_.Rate;
    bgCanvas = engine.CreateLayer("CanvasBg", kBgOrder);
    canvas = engine.CreateLayer("Canvas", kMainOrder);
    canvasFloat = engine.CreateLayer("CanvasFloat", kFloatOrder);
    canvasAd = engine.CreateLayer("CanvasAd", kAdOrder);
    // Needs all four layers to exist, as it goes through each of them.
    ApplyLayerMatch();
    ui::SetDialogLayer(canvasFloat);
    engine.onBackKey = [this] { OnBackKey(); };
    engine.onKey = [this](int key, bool ctrl) { OnKey(key, ctrl); };
    bgParent = StretchedChild(bgCanvas, "bgParent");
    bgParent->SetActive(false);
    // Set before the loading screen is created, so code that runs during its creation can already
    // reach the controller.
    gUIControl = this;
    engine.SetTargetFrameRate(60);
    theme::UISpritePool::Instance()->LoadSomeImage();
    HookAnalytics();
    gameMode =
        static_cast<rules::GameMode>(data::DataGameUser::Instance()->GetDataGamePlayingSave().gameMode);
    // SetGameMusic finds this node again by its name, so the two strings must stay the same.
    if (engine::Node* music = node()->CreateChild("mAudioMusicNormal")) {
        auto* player = music->AddComponent<audio::ScenePlayer>();
        player->clip = kMusicClip;
        player->loop = true;
    }
    if (engine::Node* loading = engine::Instantiate("Prefabs/UILoadingScene", canvas)) {
        loading->Stretch();
        uiLoading = loading->GetComponent<UILoadingScene>();
    }
    // Covers both failures: no node was created, or the node lacks the component.
    if (!uiLoading) {
        engine::LogError("UIControl: the loading screen is missing; the game cannot start");
    }
}

// Sets 0 to match the width and 1 to match the height. This only stores the choice; FitScreen also
// calls Fit when the change must count at once.
void UIControl::ApplyLayerMatch() {
    for (engine::Node* layer : {bgCanvas, canvas, canvasFloat, canvasAd}) {
        layer->GetComponent<engine::Canvas>()->matchWidthOrHeight = isMatchWidth ? 0.0f : 1.0f;
    }
}

void UIControl::HookAnalytics() {
    const auto report = [](const std::string& name, const std::string& value) {
        analytics::AnalyticsManager::Instance()->OnEvent(name, value);
    };
    data::DataGameUser::Instance()->onEvent = report;
    data::DataStatistics::Instance()->onEvent = report;
    // Reads the global at each call instead of capturing this, so it answers false once the
    // controller is gone.
    analytics::SolitaireAnalyics::Instance()->isDailyMode = [] {
        return gUIControl && gUIControl->gameMode == rules::GameMode::daily;
    };
}

// The saved sound settings are applied here because the music player they switch exists only after
// Awake.
void UIControl::Start() {
    RegisterNewDay();
    settings::DataSetting* setting = settings::DataSetting::Instance();
    SetGameSound(setting->GetGameSound());
    SetGameMusic(setting->GetGameMusic());
    node()->StartTask(ServiceTask());
}

// Does its work once per calendar day: a second start on the same day finds the stored day and
// month equal to today's and returns early. With 31 January stored, a start on 1 February differs
// and goes on.
void UIControl::RegisterNewDay() {
    data::DataGameUser* user = data::DataGameUser::Instance();
    const data::DataGameUserSave& save = user->GetDataGameUser();
    const engine::LocalDateTime today = engine::ToLocal(engine::Now());
    if (!IsNewCalendarDay(save.finishDailyTime, save.finishDailyMonth, today.day, today.month)) {
        return;
    }
    // Every holder registers the date the check read, even when midnight passes meanwhile.
    user->SetDayTime(today);
    data::DataStatistics::Instance()->ResetDailyRecordScore();
    isNewDay = true;
    daily::DataGameDaily* dailyData = daily::DataGameDaily::Instance();
    const daily::CalendarDate date{today.year, today.month, today.day};
    dailyData->CheckAndAddMonth(date);
    dailyData->UnlockDay(date);
}

// Analytics starts before the wait and the advert code after it. The wait counts real seconds.
engine::Task UIControl::ServiceTask() {
    analytics::HalberdManager::Instance()->Init();
    co_await engine::WaitRealSeconds(kServiceDelay);
    ads::AdSdk::BANNER_POSITION = ads::AdBannerPosition::Bottom;
    ads::AdLogicManager::Instance()->InitWithCmpCheck(
        canvasAd,
        [] {
            return notify::VexaNotificationSetting{settings::DataSetting::Instance()->GetNotification(), ""};
        },
        false, true, true);
    // The returned handle is kept for the destructor, which needs it to remove the listener.
    adConfigListener_ = engine::Engine::Current()->bus().AddListener(ads::AdMessages::MESSAGE_ADCONFIG_READY,
                                                                     [this] { OnAdConfigReady(); });
}

void UIControl::OnAdConfigReady() {
    ads::AdConfig* config = ads::AdConfig::Instance();
    analytics::SolitaireAnalyics* gameplay = analytics::SolitaireAnalyics::Instance();
    gameplay->SetWinRateConfig(config->GetOpts("win_rate_opts"));
    // The false is what counts when the config has no such value.
    gameplay->SetTrackAdImpEvent(config->BoolValue("track_ad_imp", false));
}

void UIControl::Update() {
    const engine::Vec2 screen = engine::Engine::Current()->platform().ScreenSize();
    // FitScreen stores the new size, so this runs once per change and not on every frame.
    if (!(screen == fittedScreen_)) {
        FitScreen();
    }
    // A wide screen's dialogs keep clear of the banner's strip only while a banner shows.
    if (const bool banner = ads::AdSdk::Instance()->isShowBanner; banner != ui::BannerShown()) {
        ui::SetBannerShown(banner);
        FitOpenDialogs();
    }
    // The game's time stands still while something covers the table, however it opened (a
    // button, the back key's quit question, an advert); the next card touch starts it again.
    if (uiGame && uiGame->isCounting &&
        (HasOpenDialog(canvasFloat) || HasOpenDialog(canvasAd) || ShownFullScreenAd(canvasAd))) {
        uiGame->PauseTimeCountDown();
    }
}

// Goes from the outside in: first the layout numbers, then the layers, then the dialogs and the
// game screen, which are placed within those layers. Putting a later step first would place things
// by the old shape.
void UIControl::FitScreen() {
    const engine::Vec2 screen = engine::Engine::Current()->platform().ScreenSize();
    layout_ = table::LayoutScale::ForScreen(screen);
    fittedScreen_ = layout_.screen;
    isMatchWidth = layout_.isMatchWidth;
    Rate = layout_.Rate;
    ApplyLayerMatch();
    // The layers take the new match at once: the piles below are placed through them, and this
    // frame is drawn with them.
    for (engine::Node* layer : {bgCanvas, canvas, canvasFloat, canvasAd}) {
        layer->GetComponent<engine::Canvas>()->Fit(screen);
    }
    // The dialogs that are open take the new shape too.
    FitOpenDialogs();
    if (uiGame) {
        uiGame->FitScreen();
    }
}

// Refits every active view that sits directly on the two upper layers, whether or not it is a
// dialog. Hidden views are skipped and keep their old fit.
void UIControl::FitOpenDialogs() {
    for (engine::Node* layer : {canvasFloat, canvasAd}) {
        for (const auto& child : layer->children()) {
            auto* view = child->GetComponent<ui::VexaView>();
            if (view && !child->IsDestroyed() && child->activeSelf()) {
                view->AdaptiveScreen();
            }
        }
    }
}

void UIControl::OnApplicationPause(bool paused) {
    // Only going into the background saves; coming back does nothing here, and without a game
    // screen there is nothing to save.
    if (paused && uiGame) {
        uiGame->SaveOnPause();
    }
}

// Creates the game screen at the first call and returns the same one afterwards. It comes back
// hidden, so the caller has to activate it. After a failure the pointer stays null and the next
// call tries again; callers must expect null.
UIGame* UIControl::CreateGame() {
    if (uiGame) {
        return uiGame;
    }
    engine::Node* root = engine::Instantiate("Prefabs/UIGame", canvas);
    uiGame = root ? root->GetComponent<UIGame>() : nullptr;
    if (!uiGame) {
        engine::LogError("UIControl: the game screen is missing");
        return nullptr;
    }
    root->Stretch();
    root->SetActive(false);
    return uiGame;
}

void UIControl::SetThemeBg(int index) {
    // The backdrop's own request for its picture is then served from the loader's cache.
    engine::Node::Ref self = node()->GetRef();
    theme::ResourceLoader::Instance()->LoadBackdrop(
        "bg" + std::to_string(index), [this, self, index](theme::Texture) {
            if (!self.get()) {
                return;
            }
            // The old backdrop stays up until the new picture is loaded, so changing the theme
            // doesn't leave a gap while waiting.
            if (engine::Node* old = bg.get()) {
                old->Destroy();
            }
            engine::Node* backdrop = theme::UISpritePool::Instance()->GetBackdropByIndex(bgParent, index);
            // An empty reference records that there is no backdrop, so the next change has nothing
            // to destroy.
            bg = backdrop ? backdrop->GetRef() : engine::Node::Ref();
        });
}

void UIControl::PlayAudio(const std::string& clipname) {
    // The switch is tested when a clip starts; turning sound off doesn't stop a clip that is
    // already playing.
    if (effectsOn_) {
        audio::PlayAudio(clipname);
    }
}

void UIControl::SetGameSound(bool isOn) {
    effectsOn_ = isOn;
}

void UIControl::SetGameMusic(bool isOn) {
    if (engine::Node* music = node()->Find("mAudioMusicNormal")) {
        music->GetComponent<audio::ScenePlayer>()->SetOn(isOn);
    }
}

void UIControl::OnBackKey() {
    // The return keeps one press from closing the advert and also reaching what lies below it.
    if (ads::TestAdFullScreen* ad = ShownFullScreenAd(canvasAd)) {
        ad->BackKey();
        return;
    }
    ui::DeliverBackKey(*engine::Engine::Current());
}

void UIControl::OnKey(int key, bool ctrl) {
    // Any dialog or full-screen advert blocks the game's keys, so the table can't change
    // underneath it.
    if (!uiGame || !uiGame->TakesKeys() || HasOpenDialog(canvasFloat) || HasOpenDialog(canvasAd) ||
        ShownFullScreenAd(canvasAd)) {
        return;
    }
    // Undo comes before the general ctrl test, which drops every other ctrl combination: Ctrl+Z
    // undoes, Ctrl+N does nothing. Backspace undoes with or without ctrl, while a plain z matches
    // no branch.
    if ((key == 'z' && ctrl) || key == '\b') {
        uiGame->BtnUndo();
    } else if (ctrl) {
        return;
    } else if (key == 'h') {
        uiGame->BtnHint();
    } else if (key == 'n') {
        uiGame->BtnShowTipGame();
    } else if (key == ' ' || key == 'd') {
        uiGame->DrawOrResetStock();
    } else if (key == 'a' && uiGame->AutoPlayButtonShown()) {
        uiGame->BtnAutoPlay();
    }
}

}  // namespace game
