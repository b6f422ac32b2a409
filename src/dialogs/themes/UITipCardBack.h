#pragma once

#include <vector>

#include "ui/UIMyFloatDialog.h"

namespace dialogs {

class UICardBackItem;

// The card-back picker: 20 backs, 13 open from the start and the others unlocked by a rewarded
// video. A new back goes on the cards of the table when the picker has closed.
class UITipCardBack : public ui::UIMyFloatDialog {
public:
    engine::Node* parent = nullptr;
    engine::Node* mUnlockComfirm = nullptr;
    std::vector<UICardBackItem*> cardBackList;
    int selectingId = 0;
    int lastThemeId = 0;

    void Awake() override;
    void BeforeShow() override;
    void AfterShow() override;
    void Close(bool playAnim) override;
    void AfterClose() override;

    void ClickCardBack(int id);
    void ShowUnlockItem();
    void SelectCardBack(int id);
    void BtnCloseUnlockItem();
    void BtnUnlockCardBack();

private:
    UICardBackItem* Cell(int id) const;
};

}  // namespace dialogs
