#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Task.h"
#include "rules/Define.h"
#include "table/LayoutScale.h"
#include "ui/Callback.h"
#include "ui/ViewRef.h"

namespace ui {
class VexaView;
}

namespace game {

class UIGame;
class UILoadingScene;

// The controller of the main scene: its four layers, the fit of the screen, the start-up of
// the service machinery, every dialog opened by name, sound on request, and the table saved
// when the app goes to the background. The app puts it on a node of the scene; it builds the
// rest from the templates.
class UIControl : public engine::Component {
public:
    static inline UIControl* gUIControl = nullptr;

    engine::Node* bgCanvas = nullptr;
    engine::Node* canvas = nullptr;
    engine::Node* canvasFloat = nullptr;
    engine::Node* canvasAd = nullptr;
    engine::Node* bgParent = nullptr;
    UIGame* uiGame = nullptr;
    UILoadingScene* uiLoading = nullptr;
    bool isMatchWidth = false;
    float Rate = 1;
    rules::GameMode gameMode = rules::GameMode::normal;
    bool isNewDay = false;
    engine::Node::Ref bg;

    ~UIControl() override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

    // The fit of the table for the current screen.
    table::LayoutScale GetLayoutScale() const { return layout_; }
    // Fits the layers, the background and the table to the screen again (after a resize).
    void FitScreen();

    // Dialogs, each from "Prefabs/" + its name under the floating layer; a call while the
    // dialog is live does nothing, and a dialog whose template is missing logs one line.
    void ShowTipGame(bool playAni);
    void ShowTipWin(bool playAni);
    void ShowTipRate(bool playAni);
    void ShowTipOption(bool playAni);
    void ShowTipLanguage(bool playAni);
    void ShowTipStatistics(bool playAni);
    void ShowTipStatisticsSure(bool playAni);
    void ShowTipDaily(bool playAni);
    void ShowTipBackdrop(bool playAni);
    void ShowTipCardFront(bool playAni);
    void ShowTipCardBack(bool playAni);
    void ShowTipNewSkin(int themeindex, bool playAni);
    void ShowTipDailyGuide(bool playAni);
    void ShowTipDailyGift(bool playAni);
    void ShowTipVideoAddMagicWand(bool playAni);
    void ShowTipVideoOpen(bool playAni);
    void ShowTipVideoUnavailable(bool playAni);
    void ShowTipGetGift(int reward, ui::Callback closecallback, bool playAni);
    void ShowGetGiftMagicWanb();
    // The opener of the dialog with this template name (ShowTipWin for "UITipWin", ...); the two
    // with arguments get none (theme 0; no close callback). False for a name without an opener.
    bool ShowTip(const std::string& name, bool playAni);
    // The two dialogs kept for the whole run, made hidden during loading.
    void InitTipDaily();
    void InitTipBackdrop();
    void SetTipDailyState(bool showFinishAni, bool showChest, bool isWinDaily);
    void SetTipOptionTheme(int type);
    void SetTipOptionActive(bool isactive);
    void RefreshAfterResetData();
    // The live dialog of that name, or null.
    ui::VexaView* GetDialog(const std::string& name) const;
    // Whether the template "Prefabs/" + name exists.
    static bool HasDialogTemplate(const std::string& name);
    // Makes the game screen from "Prefabs/UIGame" under the main layer, hidden until shown.
    UIGame* CreateGame();

    void SetThemeBg(int index);
    void PlayAudio(const std::string& clipname);
    void SetGameSound(bool isOn);
    void SetGameMusic(bool isOn);

    // A key of the keyboard (lower-case letter, ' ' or '\b'), handled like its button.
    void OnKey(int key, bool ctrl);
    // The back key: to a full-screen advert while one is shown, else to the views.
    void OnBackKey();

private:
    ui::VexaView* OpenDialog(const std::string& name, bool playAni,
                             const std::function<void(ui::VexaView&)>& prepare = {});
    ui::VexaView* CreateKeptDialog(const std::string& name);
    void ShowKeptDialog(const std::string& name, bool playAni, const std::string& missingLog);
    void ApplyLayerMatch();
    // Fits the dialogs open on the dialog and advert layers to the screen again.
    void FitOpenDialogs();
    void RegisterNewDay();
    void HookAnalytics();
    engine::Task ServiceTask();
    void OnAdConfigReady();

    table::LayoutScale layout_;
    engine::Vec2 fittedScreen_;
    std::map<std::string, ui::ViewRef> dialogs_;
    long adConfigListener_ = 0;
    bool effectsOn_ = true;
};

}  // namespace game
