/*
 * Builds a message box from button records. The short Show forms make the records and pass them to
 * the list form, which creates the dialog from its template, fills it through Set and then shows
 * it. Set replaces the texts and rebuilds the row by cloning one hidden button per record; a click
 * runs the record's callback and closes the box. Set relies on the fields bound in Awake and skips
 * a text that was not found.
 */
#include "ui/VexaCommonMsgDialog.h"

#include <utility>

#include "engine/template/Template.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/LayoutGroup.h"
#include "engine/widgets/Text.h"
#include "util/UIUtils.h"
#include "util/VexaLog.h"

namespace ui {
namespace {

// Text colour and size stay at the MsgBtnData defaults, white and 35.
MsgBtnData Button(int32_t id, std::string text, const char* background, Callback callback) {
    MsgBtnData data;
    data.id = id;
    data.text = std::move(text);
    data.bgColor = util::UIUtils::ColorWithHtmlStr(background);
    data.callback = std::move(callback);
    return data;
}

}  // namespace

MsgBtnData VexaCommonMsgDialog::ConfirmButton(int32_t id, std::string label, Callback confirm) {
    return Button(id, std::move(label), "#51C5C1", std::move(confirm));
}

MsgBtnData VexaCommonMsgDialog::CancelButton(int32_t id, std::string label, Callback cancel) {
    return Button(id, std::move(label), "#A9A9A9", std::move(cancel));
}

VexaCommonMsgDialog* VexaCommonMsgDialog::Show(const std::string& title, const std::string& content,
                                               Callback confirm, engine::Node* parent) {
    return Show(title, content, {ConfirmButton(1, "Ok", std::move(confirm))}, parent);
}

VexaCommonMsgDialog* VexaCommonMsgDialog::Show(const std::string& title, const std::string& content,
                                               Callback confirm, Callback cancel, engine::Node* parent) {
    return Show(title, content,
                {CancelButton(1, "Cancel", std::move(cancel)), ConfirmButton(2, "Ok", std::move(confirm))},
                parent);
}

VexaCommonMsgDialog* VexaCommonMsgDialog::Show(const std::string& title, const std::string& content,
                                               std::vector<MsgBtnData> btnDatas, engine::Node* parent) {
    if (btnDatas.empty()) {
        util::VexaLog::Warning("Msg dialog btnDatas is null");
        return nullptr;
    }
    auto* dialog = Create<VexaCommonMsgDialog>(parent, kTemplate);
    if (!dialog) {
        return nullptr;
    }
    // Filled before it is shown, so the box has its texts and buttons when it is fitted to the
    // layer.
    dialog->Set(title, content, std::move(btnDatas));
    dialog->Show(true);
    return dialog;
}

void VexaCommonMsgDialog::Awake() {
    uiTitle = engine::BindComponent<engine::Text>(node(), "uiTitle");
    uiContent = engine::BindComponent<engine::Text>(node(), "uiContent");
    btnItem = engine::Bind(node(), "btnItem");
    btnLayoutGroup = engine::BindComponent<engine::HorizontalLayoutGroup>(node(), "btnLayoutGroup");
    if (btnItem) {
        btnItem->SetActive(false);
    }
}

void VexaCommonMsgDialog::Set(const std::string& title, const std::string& content,
                              std::vector<MsgBtnData> btnDatas) {
    btnDataList = std::move(btnDatas);
    // Set can run again on the same box: the old clones go first, or the row would hold both sets.
    for (engine::Node* button : buttons) {
        button->Destroy();
    }
    buttons.clear();
    if (uiTitle) {
        uiTitle->SetText(title);
    }
    if (uiContent) {
        uiContent->SetText(content);
    }
    AddBtns(btnDataList);
}

void VexaCommonMsgDialog::AddBtns(const std::vector<MsgBtnData>& btnDatas) {
    if (!btnItem || !btnLayoutGroup) {
        util::VexaLog::Error(node()->name() + " has no button row; no buttons shown");
        return;
    }
    // Two records give a spacing of 50, three give 10.
    btnLayoutGroup->spacing = btnDatas.size() < 3 ? kWideSpacing : kNarrowSpacing;
    for (const MsgBtnData& data : btnDatas) {
        engine::Node* button = engine::Clone(*btnItem, btnLayoutGroup->node());
        if (!button) {
            continue;
        }
        button->SetScale({1, 1});
        // btnItem was hidden in Awake, so its clone is switched on here.
        button->SetActive(true);
        button->SetName(std::to_string(data.id));
        if (auto* background = button->GetComponent<engine::Image>()) {
            background->SetColor(data.bgColor);
        }
        if (auto* label = engine::BindComponent<engine::Text>(button, "textLabel")) {
            label->SetText(data.text);
            label->SetFontSize(static_cast<float>(data.textSize));
            label->SetColor(data.textColor);
        }
        if (auto* click = button->GetComponent<engine::Button>()) {
            // The lambda keeps its own copy of the record, so a later Set that replaces
            // btnDataList does not touch it.
            click->AddListener([this, data] { OnBtnClickCallback(data); });
        }
        buttons.push_back(button);
    }
    btnLayoutGroup->Rebuild();
}

void VexaCommonMsgDialog::OnBtnClickCallback(const MsgBtnData& data) {
    // A second tap during the close, or one that reaches a hidden box, must not run a callback.
    if (IsClosing() || !IsShow()) {
        return;
    }
    // The callback runs while the box is still open, so a floating dialog it opens links above the
    // box; when the box then closes, LeaveFloatParent hands that dialog to the box's own parent.
    data.SefeCallback();
    Close(true);
}

}  // namespace ui
