#pragma once

#include <string>
#include <vector>

#include "ui/MsgBtnData.h"
#include "ui/VexaFloatDialog.h"

namespace engine {
class HorizontalLayoutGroup;
class Text;
}  // namespace engine

namespace ui {

// The message box: a title, a text and a row of buttons made from the template button
// "btnItem" inside "btnLayoutGroup". Every button runs its callback and closes the box.
class VexaCommonMsgDialog : public VexaFloatDialog {
public:
    static constexpr const char* kTemplate = "VexaCommonMsgDialog";
    // Spacing of the button row: roomy for one or two buttons, tight for more.
    static constexpr float kWideSpacing = 50;
    static constexpr float kNarrowSpacing = 10;

    engine::Text* uiTitle = nullptr;
    engine::Text* uiContent = nullptr;
    engine::Node* btnItem = nullptr;
    engine::HorizontalLayoutGroup* btnLayoutGroup = nullptr;
    std::vector<engine::Node*> buttons;
    std::vector<MsgBtnData> btnDataList;

    // The two buttons of the shorter `Show`s, with a label of the caller's (a translation).
    static MsgBtnData ConfirmButton(int32_t id, std::string label, Callback confirm);
    static MsgBtnData CancelButton(int32_t id, std::string label, Callback cancel);

    // One "Ok" button (id 1) that runs `confirm`.
    static VexaCommonMsgDialog* Show(const std::string& title, const std::string& content, Callback confirm,
                                     engine::Node* parent);
    // "Cancel" (id 1) running `cancel`, then "Ok" (id 2) running `confirm`.
    static VexaCommonMsgDialog* Show(const std::string& title, const std::string& content, Callback confirm,
                                     Callback cancel, engine::Node* parent);
    // The given buttons; refuses an empty list with a warning. A null parent means the
    // dialog layer. Null when nothing was shown.
    static VexaCommonMsgDialog* Show(const std::string& title, const std::string& content,
                                     std::vector<MsgBtnData> btnDatas, engine::Node* parent);

    void Set(const std::string& title, const std::string& content, std::vector<MsgBtnData> btnDatas);
    void AddBtns(const std::vector<MsgBtnData>& btnDatas);
    // Runs the button's callback, then closes the box; ignored once the box is closing.
    void OnBtnClickCallback(const MsgBtnData& data);

    void Awake() override;

    using VexaFloatDialog::Show;
};

}  // namespace ui
