#pragma once

#include <array>

#include "ui/UIMyFloatDialog.h"

namespace dialogs {

// The card-face picker: three styles, all free. The new faces go on the table when the picker
// has closed.
class UITipCardFront : public ui::UIMyFloatDialog {
public:
    std::array<engine::Node*, 3> mSelect{};
    int lastThemeId = 0;

    void Awake() override;
    void BeforeShow() override;
    void AfterShow() override;
    void Close(bool playAnim) override;
    void AfterClose() override;

    void BtnSelectCard1() { SelectStyle(1); }
    void BtnSelectCard2() { SelectStyle(2); }
    void BtnSelectCard3() { SelectStyle(3); }

private:
    void SelectStyle(int style);
    void ShowMark(int style);
};

}  // namespace dialogs
