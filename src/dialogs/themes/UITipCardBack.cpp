/*
 * Runs the card-back picker: Awake makes the cells, BeforeShow refreshes their marks, and a tap
 * selects an open back or raises the unlock panel. The steps around the panel are reported to
 * HalberdManager: entering it, cancelling it, or going on to the video. A choice is stored at
 * once, but Host hears of it only in AfterClose, and only if it differs from the back noted in
 * BeforeShow.
 */
#include "dialogs/themes/UITipCardBack.h"

#include "analytics/HalberdManager.h"
#include "analytics/SolitaireAnalyics.h"
#include "dialogs/DialogHost.h"
#include "dialogs/OptionalElement.h"
#include "dialogs/options/UITipOption.h"
#include "dialogs/themes/UIThemeItem.h"
#include "dialogs/themes/UnlockPanel.h"
#include "engine/template/Template.h"
#include "engine/widgets/Button.h"
#include "settings/DataSetting.h"
#include "settings/ThemeUnlock.h"

namespace dialogs {
namespace {

using settings::DataSetting;

}  // namespace

void UITipCardBack::Awake() {
    UIMyFloatDialog::Awake();
    const engine::Node* root = node();
    parent = engine::Bind(root, "parent");
    mUnlockComfirm = engine::Bind(root, "mUnlockComfirm");
    for (const char* closer : {"mBtnCloseUnlock", "mUnlockShade"}) {
        if (auto* close = OptionalElement<engine::Button>(root, closer)) {
            close->AddListener([this] { BtnCloseUnlockItem(); });
        }
    }
    if (auto* unlock = OptionalElement<engine::Button>(root, "mBtnUnlock")) {
        unlock->AddListener([this] { BtnUnlockCardBack(); });
    }
    // Cell depends on this order: id 1 sits at index 0, id 2 at index 1.
    for (int id = 1; id <= settings::kCardBackCount; ++id) {
        if (UICardBackItem* cell =
                UICardBackItem::Create(parent, id, [this](int tapped) { ClickCardBack(tapped); })) {
            cardBackList.push_back(cell);
        }
    }
    HideUnlockPanel(mUnlockComfirm);
}

UICardBackItem* UITipCardBack::Cell(int id) const {
    // Ids below 1 or past the end give null, which the callers test before using the cell.
    return id >= 1 && id <= static_cast<int>(cardBackList.size()) ? cardBackList[id - 1] : nullptr;
}

void UITipCardBack::BeforeShow() {
    HideUnlockPanel(mUnlockComfirm);
    for (UICardBackItem* cell : cardBackList) {
        cell->UpdateState();
    }
    lastThemeId = DataSetting::Instance()->GetThemeCardBack();
}

void UITipCardBack::AfterShow() {
    SetTipOptionActive(false);
}

void UITipCardBack::ClickCardBack(int id) {
    UICardBackItem* cell = Cell(id);
    if (!cell) {
        return;
    }
    // Only a locked back sets selectingId, so the id stays that of the panel's back when an open
    // one is selected.
    if (!cell->IsLocked()) {
        SelectCardBack(id);
        return;
    }
    selectingId = id;
    ShowUnlockItem();
}

void UITipCardBack::ShowUnlockItem() {
    analytics::HalberdManager::Instance()->AdRewardedEnterScreen();
    GrowUnlockPanel(mUnlockComfirm);
}

void UITipCardBack::SelectCardBack(int id) {
    for (UICardBackItem* cell : cardBackList) {
        // Goes through the whole list so that the former cell loses its mark as the new one gains
        // it.
        cell->mSelect->SetActive(cell->id == id);
    }
    DataSetting::Instance()->SetThemeCardBack(id);
}

void UITipCardBack::BtnCloseUnlockItem() {
    // The close button and the shade both lead here, so either one counts as a cancelled watch.
    analytics::HalberdManager::Instance()->AdRewardedCancelWatch();
    ShrinkUnlockPanel(mUnlockComfirm);
}

void UITipCardBack::BtnUnlockCardBack() {
    // The player goes on to the video: the panel goes as its close button takes it, but this
    // is no cancellation.
    ShrinkUnlockPanel(mUnlockComfirm);
    analytics::HalberdManager::Instance()->AdRewardedProceedToWatch();
    // The video ends later, so the callback keeps its own copy of the id rather than reading
    // selectingId then.
    const int id = selectingId;
    UnlockByVideo(node(), [this, id] {
        if (UICardBackItem* cell = Cell(id)) {
            cell->mLock->SetActive(false);
        }
        // The unlock is stored before the back is selected, so the setting does not point at a
        // back still listed as locked.
        DataSetting::Instance()->SetUnLockCardBack(id);
        SelectCardBack(id);
    });
}

void UITipCardBack::Close(bool playAnim) {
    // Ignores a close while hidden or already closing, so the options dialog is brought back once.
    if (!IsShow() || IsClosing()) {
        return;
    }
    SetTipOptionActive(true);
    SetTipOptionTheme(3);
    UIMyFloatDialog::Close(playAnim);
}

void UITipCardBack::AfterClose() {
    const int chosen = DataSetting::Instance()->GetThemeCardBack();
    // If back 2 was in use and the player taps 4 and then 2 again, nothing is reported and the
    // table's cards are left alone.
    if (chosen == lastThemeId) {
        return;
    }
    analytics::SolitaireAnalyics::Instance()->UseCardBack(std::to_string(chosen));
    Host().SetCardBackSkin();
}

}  // namespace dialogs
