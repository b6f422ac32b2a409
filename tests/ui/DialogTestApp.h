#pragma once

#include <string>
#include <vector>

#include "engine/template/ComponentFactory.h"
#include "engine/template/Template.h"
#include "platform/headless/HeadlessPlatform.h"
#include "support/TestEnv.h"
#include "support/TestTemplates.h"
#include "ui/BackKey.h"
#include "ui/CurrentTopDialog.h"
#include "ui/DialogLayer.h"
#include "ui/UIFloatDialog.h"
#include "ui/UiComponents.h"

// What the hooks of TestHookFloat dialogs have heard, in order.
inline std::vector<std::string>& HookLog() {
    static std::vector<std::string> log;
    return log;
}

// The floating dialog of the "TestFloatDialog" template: records its hooks.
class HookFloat : public ui::UIFloatDialog {
public:
    void BeforeShow() override { HookLog().push_back("BeforeShow"); }
    void AfterShow() override { HookLog().push_back("AfterShow"); }
    void AfterClose() override { HookLog().push_back("AfterClose"); }
};

// The three layers of the game's screen on a headless 720x1280 app, floating dialogs opening
// on "canvasFloat", and the back key handed to the views.
class DialogTest : public TestEnv {
protected:
    DialogTest() {
        UseTestTemplates();
        ui::RegisterUiComponents();
        engine::RegisterComponent<HookFloat>("TestHookFloat");
        engine::ClearTemplateCache();
        ui::SetDialogLayer(floatLayer);
        ui::ListenForBackKey(app.engine());
        HookLog().clear();
    }
    ~DialogTest() override { ui::SetDialogLayer(nullptr); }

    // A page (the game screen's kind of view) on the main layer, shown.
    ui::UIDialog* ShowPage() {
        auto* page = ui::UIDialog::Create<ui::UIDialog>(mainLayer, "TestPageDialog");
        page->Show(false);
        return page;
    }
    ui::VexaView* Open(const std::string& templateName, bool playAnim = true) {
        auto* view = ui::CreateView<ui::VexaView>(floatLayer, templateName);
        view->Show(playAnim);
        return view;
    }
    void PressBack() {
        app.Back();
        app.Step();
    }
    static ui::VexaView* Top() { return ui::CurrentTopDialog::Top(); }
    static std::vector<ui::VexaView*> Sons(ui::VexaView* view) {
        std::vector<ui::VexaView*> out;
        for (const ui::ViewRef& son : view->GetFloatSonDialog()) {
            out.push_back(son.get());
        }
        return out;
    }

    platform::HeadlessApp app;
    engine::Node* mainLayer = app.engine().CreateLayer("canvas", 1);
    engine::Node* floatLayer = app.engine().CreateLayer("canvasFloat", 2);
    engine::Node* adLayer = app.engine().CreateLayer("canvasAd", 3);
};
