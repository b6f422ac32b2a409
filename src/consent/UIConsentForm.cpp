/*
 * Shows the consent form and carries the player's answer back to the consent package.
 * InstallConsentForm registers the view class and installs the presenter; Present then creates the
 * form, gives it the answer callback and shows it. Either button leads to Answer, which closes the
 * form before the callback runs.
 */
#include "consent/UIConsentForm.h"

#include "engine/template/ComponentFactory.h"
#include "engine/template/Template.h"
#include "engine/widgets/Button.h"
#include "util/VexaLog.h"

namespace consent {

void UIConsentForm::Awake() {
    mBtnAgree = engine::BindComponent<engine::Button>(node(), "mBtnAgree");
    mBtnDecline = engine::BindComponent<engine::Button>(node(), "mBtnDecline");
    SetBtnOnClick(mBtnAgree, [this] { Answer(true); });
    SetBtnOnClick(mBtnDecline, [this] { Answer(false); });
}

void UIConsentForm::Answer(bool agreed) {
    // A second tap while the form is closing is ignored.
    if (IsClosing()) {
        return;
    }
    // Moved to a local first, so the answer goes out once and the call doesn't depend on the form
    // after Close.
    std::function<void(bool)> run = std::exchange(answered, nullptr);
    Close(false);
    if (run) {
        run(agreed);
    }
}

ConsentFormDialogPresenter::ConsentFormDialogPresenter(engine::Node* parent)
    : parent_(parent ? parent->GetRef() : engine::Node::Ref()), hasParent_(parent != nullptr) {}

bool ConsentFormDialogPresenter::Present(std::function<void(bool agreed)> answered) {
    engine::Node* parent = parent_.get();
    // A parent that is gone differs from none given: a null would put the form on the dialog
    // layer, so this case is refused.
    if (hasParent_ && !parent) {
        util::VexaLog::Warning("UIConsentForm: the canvas of the form is gone");
        return false;
    }
    auto* form = UIConsentForm::Create<UIConsentForm>(parent, UIConsentForm::kTemplate);
    if (!form) {
        return false;
    }
    form->answered = std::move(answered);
    form->Show(true);
    return true;
}

void InstallConsentForm(engine::Node* parent) {
    engine::RegisterComponent<UIConsentForm>("UIConsentForm");
    platform::ConsentPackage::Instance().SetPresenter(std::make_shared<ConsentFormDialogPresenter>(parent));
}

}  // namespace consent
