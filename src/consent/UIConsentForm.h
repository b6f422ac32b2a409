#pragma once

#include <functional>
#include <memory>

#include "platform/services/consent/ConsentPackage.h"
#include "ui/VexaFloatDialog.h"

namespace engine {
class Button;
class Node;
}  // namespace engine

namespace consent {

// The consent form of the local consent package: a short notice with "Agree" and "Decline".
// Either button closes the form and hands the answer on, once.
class UIConsentForm : public ui::VexaFloatDialog {
public:
    static constexpr const char* kTemplate = "VexaConsentForm";

    engine::Button* mBtnAgree = nullptr;
    engine::Button* mBtnDecline = nullptr;
    std::function<void(bool)> answered;

    void Awake() override;
    void BackKey() override {}

private:
    void Answer(bool agreed);
};

// Shows the form under `parent` (the dialog layer when null) for the consent package.
class ConsentFormDialogPresenter : public platform::ConsentFormPresenter {
public:
    explicit ConsentFormDialogPresenter(engine::Node* parent);
    bool Present(std::function<void(bool agreed)> answered) override;

private:
    engine::Node::Ref parent_;
    bool hasParent_;
};

// Registers the form's view class and installs the presenter on the consent package.
void InstallConsentForm(engine::Node* parent);

}  // namespace consent
