/*
 * Opens dialogs by template name and passes values into those already live. A one-shot dialog goes
 * through OpenDialog, which instantiates the template, records the view in dialogs_, lets the
 * caller fill it in, then shows it. The two kept dialogs are instead made hidden by the Init
 * methods, and their ShowTip methods only reveal them, so Init has to come first. The setters near
 * the end look a dialog up in the same map and talk to an input component on its node, never to a
 * concrete dialog class.
 */
#include <map>

#include "analytics/SolitaireAnalyics.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "game/DialogInputs.h"
#include "game/UIControl.h"
#include "game/UIGame.h"
#include "ui/UIFloatDialog.h"
#include "ui/VexaView.h"
#include "ui/ViewFactory.h"

namespace game {
namespace {

// The input is looked up on the node that carries the view, so it must sit beside the VexaView and
// not on a child. Callers check for null, since a template may lack that component.
template <class Input>
Input* InputOf(ui::VexaView& view) {
    return view.node()->GetComponent<Input>();
}

}  // namespace

// The hooks are built on the first call, and every caller gets a reference to the same object, so
// a change made through one is seen by all.
GameHooks& GetGameHooks() {
    static GameHooks hooks;
    return hooks;
}

// Loads the template text just to learn whether there is one; the text itself is dropped.
bool UIControl::HasDialogTemplate(const std::string& name) {
    return engine::GetResources().LoadText("Prefabs/" + name).has_value();
}

// An entry may outlast its dialog, so a name found in the map can still give null. Callers must
// test the result and not the presence of the key.
ui::VexaView* UIControl::GetDialog(const std::string& name) const {
    const auto it = dialogs_.find(name);
    return it == dialogs_.end() ? nullptr : it->second.get();
}

// Returns the view only when this call opened it. Null covers a dialog that is already live as
// well as a missing or unusable template, so it must not be read as an error.
ui::VexaView* UIControl::OpenDialog(const std::string& name, bool playAni,
                                    const std::function<void(ui::VexaView&)>& prepare) {
    if (GetDialog(name)) {
        return nullptr;
    }
    if (!HasDialogTemplate(name)) {
        engine::Log("UIControl: no dialog Prefabs/" + name + " yet");
        return nullptr;
    }
    // Dialogs hang under canvasFloat, the layer that has to be set before the first one is opened.
    engine::Node* root = ui::InstantiateView(canvasFloat, name);
    ui::VexaView* view = root ? root->GetComponent<ui::VexaView>() : nullptr;
    if (!view) {
        // A root without a VexaView cannot be shown or tracked, so it is handed to RejectView and
        // never enters the map.
        if (root) {
            ui::RejectView(*root, name, "VexaView");
        }
        return nullptr;
    }
    // Recorded before prepare and Show, so code that runs inside either of them already finds the
    // dialog by name and cannot open a second one.
    dialogs_[name] = view;
    // The input has to be in place before Show, which may already display it.
    if (prepare) {
        prepare(*view);
    }
    view->Show(playAni);
    return view;
}

// Safe to repeat: a second call returns the dialog made by the first. Unlike OpenDialog it does
// not show the view.
ui::VexaView* UIControl::CreateKeptDialog(const std::string& name) {
    if (ui::VexaView* kept = GetDialog(name)) {
        return kept;
    }
    if (!HasDialogTemplate(name)) {
        engine::Log("UIControl: no dialog Prefabs/" + name + " yet");
        return nullptr;
    }
    engine::Node* root = ui::InstantiateView(canvasFloat, name);
    ui::VexaView* view = root ? root->GetComponent<ui::VexaView>() : nullptr;
    if (!view) {
        if (root) {
            ui::RejectView(*root, name, "VexaView");
        }
        return nullptr;
    }
    // Without this flag a close would end the dialog, and later ShowKeptDialog calls would find
    // nothing to show.
    if (auto* floating = dynamic_cast<ui::UIFloatDialog*>(view)) {
        floating->keepAfterClose = true;
    }
    // Stays hidden until ShowKeptDialog reveals it.
    root->SetActive(false);
    dialogs_[name] = view;
    return view;
}

// Does not create the dialog on demand; if the Init method has not run or found no template, the
// call just logs missingLog.
void UIControl::ShowKeptDialog(const std::string& name, bool playAni, const std::string& missingLog) {
    ui::VexaView* kept = GetDialog(name);
    if (!kept) {
        engine::Log(missingLog);
        return;
    }
    // A dialog already on screen is left alone, so its opening animation does not start over.
    if (!kept->IsShow()) {
        kept->Show(playAni);
    }
}

void UIControl::ShowTipGame(bool playAni) {
    OpenDialog("UITipGame", playAni);
}
void UIControl::ShowTipWin(bool playAni) {
    OpenDialog("UITipWin", playAni);
}
void UIControl::ShowTipRate(bool playAni) {
    OpenDialog("UITipRate", playAni);
}
void UIControl::ShowTipOption(bool playAni) {
    OpenDialog("UITipOption", playAni);
}
void UIControl::ShowTipLanguage(bool playAni) {
    OpenDialog("UITipLanguage", playAni);
}
void UIControl::ShowTipStatistics(bool playAni) {
    OpenDialog("UITipStatistics", playAni);
}
void UIControl::ShowTipStatisticsSure(bool playAni) {
    OpenDialog("UITipStatisticsSure", playAni);
}
void UIControl::ShowTipCardFront(bool playAni) {
    OpenDialog("UITipCardFront", playAni);
}
void UIControl::ShowTipCardBack(bool playAni) {
    OpenDialog("UITipCardBack", playAni);
}
void UIControl::ShowTipDailyGuide(bool playAni) {
    OpenDialog("UITipDailyGuide", playAni);
}
void UIControl::ShowTipDailyGift(bool playAni) {
    OpenDialog("UITipDailyGift", playAni);
}
void UIControl::ShowTipVideoOpen(bool playAni) {
    OpenDialog("UITipVideoOpen", playAni);
}
void UIControl::ShowTipVideoUnavailable(bool playAni) {
    OpenDialog("UITipVideoUnavailable", playAni);
}

// The "Show" event is sent only when this call really opened the dialog; a repeated request while
// it is live is not counted.
void UIControl::ShowTipVideoAddMagicWand(bool playAni) {
    if (OpenDialog("UITipVideoAddMagicWand", playAni)) {
        analytics::SolitaireAnalyics::Instance()->RVMagicWand("Show");
    }
}

void UIControl::ShowTipNewSkin(int themeindex, bool playAni) {
    OpenDialog("UITipNewSkin", playAni, [themeindex](ui::VexaView& view) {
        if (auto* input = InputOf<NewSkinInput>(view)) {
            input->SetThemeIndex(themeindex);
        }
    });
}

// Capturing the callback by reference works because OpenDialog runs prepare before it returns. If
// the dialog is already live, prepare does not run and the new reward and callback are dropped.
void UIControl::ShowTipGetGift(int reward, ui::Callback closecallback, bool playAni) {
    OpenDialog("UITipGetGift", playAni, [reward, &closecallback](ui::VexaView& view) {
        if (auto* input = InputOf<GetGiftInput>(view)) {
            input->SetGift(reward, std::move(closecallback));
        }
    });
}

// True means the name has an opener, not that a dialog appeared: a missing template still gives
// true.
bool UIControl::ShowTip(const std::string& name, bool playAni) {
    using Opener = void (UIControl::*)(bool);
    static const std::map<std::string, Opener> openers = {
        {"UITipGame", &UIControl::ShowTipGame},
        {"UITipWin", &UIControl::ShowTipWin},
        {"UITipRate", &UIControl::ShowTipRate},
        {"UITipOption", &UIControl::ShowTipOption},
        {"UITipLanguage", &UIControl::ShowTipLanguage},
        {"UITipStatistics", &UIControl::ShowTipStatistics},
        {"UITipStatisticsSure", &UIControl::ShowTipStatisticsSure},
        {"UITipDaily", &UIControl::ShowTipDaily},
        {"UITipBackdrop", &UIControl::ShowTipBackdrop},
        {"UITipCardFront", &UIControl::ShowTipCardFront},
        {"UITipCardBack", &UIControl::ShowTipCardBack},
        {"UITipDailyGuide", &UIControl::ShowTipDailyGuide},
        {"UITipDailyGift", &UIControl::ShowTipDailyGift},
        {"UITipVideoAddMagicWand", &UIControl::ShowTipVideoAddMagicWand},
        {"UITipVideoOpen", &UIControl::ShowTipVideoOpen},
        {"UITipVideoUnavailable", &UIControl::ShowTipVideoUnavailable},
    };
    // These two take extra arguments and do not fit the Opener signature, so they are handled
    // ahead of the table.
    if (name == "UITipNewSkin") {
        ShowTipNewSkin(0, playAni);
        return true;
    }
    if (name == "UITipGetGift") {
        ShowTipGetGift(0, nullptr, playAni);
        return true;
    }
    const auto it = openers.find(name);
    if (it == openers.end()) {
        engine::Log("UIControl: no opener for " + name);
        return false;
    }
    (this->*(it->second))(playAni);
    return true;
}

void UIControl::ShowGetGiftMagicWanb() {
    // The video dialog is closed without animation before the gift dialog opens over the same
    // layer.
    if (ui::VexaView* opening = GetDialog("UITipVideoOpen"); opening && opening->IsShow()) {
        opening->Close(false);
    }
    ShowTipGetGift(
        0,
        [] {
            // Looked up when the callback runs, not captured, because the controller or the game
            // screen may be gone by then.
            if (gUIControl && gUIControl->uiGame) {
                gUIControl->uiGame->RefreshMagicWandText();
            }
        },
        true);
}

void UIControl::InitTipDaily() {
    CreateKeptDialog("UITipDaily");
}

void UIControl::InitTipBackdrop() {
    CreateKeptDialog("UITipBackdrop");
}

void UIControl::ShowTipDaily(bool playAni) {
    ShowKeptDialog("UITipDaily", playAni, "UIControl: no dialog UITipDaily yet");
}

void UIControl::ShowTipBackdrop(bool playAni) {
    ShowKeptDialog("UITipBackdrop", playAni, "UipBackdrop not init");
}

// Works on the hidden calendar too, since it only needs to exist; InitTipDaily must have made it.
void UIControl::SetTipDailyState(bool showFinishAni, bool showChest, bool isWinDaily) {
    ui::VexaView* calendar = GetDialog("UITipDaily");
    auto* input = calendar ? InputOf<DailyCalendarInput>(*calendar) : nullptr;
    if (!input) {
        engine::LogError("uiTipDaily == null");
        return;
    }
    input->RaiseDailyState(showFinishAni, showChest, isWinDaily);
}

// Does nothing when the options dialog is not live.
void UIControl::SetTipOptionTheme(int type) {
    if (ui::VexaView* options = GetDialog("UITipOption")) {
        if (auto* input = InputOf<OptionInput>(*options)) {
            input->RefreshThemePreview(type);
        }
    }
}

void UIControl::SetTipOptionActive(bool isactive) {
    if (ui::VexaView* options = GetDialog("UITipOption")) {
        if (auto* input = InputOf<OptionInput>(*options)) {
            input->SetPanelActive(isactive);
        }
    }
}

// Only a live statistics dialog holds texts that need renewing.
void UIControl::RefreshAfterResetData() {
    if (ui::VexaView* statistics = GetDialog("UITipStatistics")) {
        if (auto* input = InputOf<StatisticsInput>(*statistics)) {
            input->RefreshTexts();
        }
    }
}

}  // namespace game
