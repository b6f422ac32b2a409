#pragma once

#include <vector>

#include "ui/UIMyFloatDialog.h"

namespace engine {
class ScrollRect;
}

namespace dialogs {

class UIBgItem;

// The background picker: 39 backgrounds, unlocked by wins (or earlier by a rewarded video). A
// choice shows on the table at once. It is made once and kept between openings.
class UITipBackdrop : public ui::UIMyFloatDialog {
public:
    engine::Node* parent = nullptr;
    engine::Node* transformContent = nullptr;
    engine::ScrollRect* scrollRect = nullptr;
    engine::Node* mUnlockComfirm = nullptr;
    engine::Node* textBackDropAbout = nullptr;
    std::vector<UIBgItem*> bgList;
    int selectingId = 0;
    int lastThemeId = 0;

    void Awake() override;
    void BeforeShow() override;
    void AfterShow() override;
    void Close(bool playAnim) override;
    void AfterClose() override;

    void ClickBg(int id);
    void ShowBackDropAbout();
    void SelectBg(int id);
    void BtnCloseUnlockItem();
    void BtnUnlockBg();

private:
    void ScrollToTop();
    UIBgItem* Cell(int id) const;
};

}  // namespace dialogs
