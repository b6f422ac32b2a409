#pragma once

#include <string>

#include "ui/VexaView.h"
#include "ui/ViewFactory.h"

namespace ui {

// A floating dialog without animations: it shows and closes at once, above the current top
// dialog. Destroyed when it closes, also to jump, or hidden when `keepAfterClose` (the quit
// windows are reused):  {"type": "VexaQuitWindow", "keepAfterClose": true}
class VexaFloatDialog : public VexaView {
public:
    ViewRef floatParentDialog;
    bool keepAfterClose = false;

    void SignInFloatParentDialog(VexaView* parent) override;
    void MakeRelationship() override;
    // Fits it to the layer again at each showing (see FitFloatingDialog).
    void AdaptiveScreen() override;
    void Show(bool playAnim) override;
    void DoAfterClose() override;
    void DoCloseToJump() override;

    void Load(const nlohmann::json& fields) override;
    void OnDestroy() override;

    template <class T>
    static T* Create(engine::Node* parent, const std::string& templateName = "") {
        return CreateView<T>(parent, templateName);
    }
};

}  // namespace ui
