/*
 * Runs the background picker over one list of cells built in Awake. BeforeShow refreshes the marks
 * from the settings and notes the background in use; a tap then selects an open cell or raises the
 * unlock panel for a locked one. selectingId carries the tapped id from ClickBg to the panel and
 * on to the video unlock. AfterClose compares the current choice with the noted one and reports it
 * only if it changed.
 */
#include "dialogs/themes/UITipBackdrop.h"

#include "analytics/SolitaireAnalyics.h"
#include "data/DataStatistics.h"
#include "dialogs/DialogHost.h"
#include "dialogs/OptionalElement.h"
#include "dialogs/options/UITipOption.h"
#include "dialogs/themes/UIThemeItem.h"
#include "dialogs/themes/UnlockPanel.h"
#include "engine/template/Template.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/ScrollRect.h"
#include "settings/DataSetting.h"
#include "settings/LocalizedText.h"
#include "settings/ThemeUnlock.h"

namespace dialogs {
namespace {

using settings::DataSetting;

int Wins() {
    return data::DataStatistics::Instance()->WinTimes();
}

}  // namespace

void UITipBackdrop::Awake() {
    UIMyFloatDialog::Awake();
    const engine::Node* root = node();
    parent = engine::Bind(root, "parent");
    transformContent = engine::Bind(root, "transformContent");
    scrollRect = engine::BindComponent<engine::ScrollRect>(root, "scrollRect");
    mUnlockComfirm = engine::Bind(root, "mUnlockComfirm");
    textBackDropAbout = engine::Bind(root, "textBackDropAbout");
    for (const char* closer : {"mBtnCloseUnlock", "mUnlockShade"}) {
        if (auto* close = OptionalElement<engine::Button>(root, closer)) {
            close->AddListener([this] { BtnCloseUnlockItem(); });
        }
    }
    if (auto* unlock = OptionalElement<engine::Button>(root, "mBtnUnlock")) {
        unlock->AddListener([this] { BtnUnlockBg(); });
    }
    // Ids run in order from 1 because Cell looks up id n at index n - 1.
    for (int id = 1; id <= settings::kBackgroundCount; ++id) {
        if (UIBgItem* cell = UIBgItem::Create(parent, id, [this](int tapped) { ClickBg(tapped); })) {
            bgList.push_back(cell);
        }
    }
    HideUnlockPanel(mUnlockComfirm);
    ScrollToTop();
}

void UITipBackdrop::ScrollToTop() {
    if (scrollRect) {
        // Movement is stopped first, or a scroll still running could carry the list away from the
        // top again.
        scrollRect->StopMovement();
        scrollRect->SetVerticalNormalizedPosition(1);
    }
}

UIBgItem* UITipBackdrop::Cell(int id) const {
    return id >= 1 && id <= static_cast<int>(bgList.size()) ? bgList[id - 1] : nullptr;
}

void UITipBackdrop::BeforeShow() {
    // A player who won before the rule existed, or whose unlock was missed, catches up here.
    settings::CatchUpBackgrounds(Wins());
    // Scrolling stays off while the dialog comes in; AfterShow turns it on.
    scrollRect->vertical = false;
    HideUnlockPanel(mUnlockComfirm);
    // Comes after the catch-up, so that backgrounds it has just unlocked show without a lock.
    for (UIBgItem* cell : bgList) {
        cell->UpdateBg();
        cell->UpdateState();
    }
    lastThemeId = DataSetting::Instance()->GetThemeBg();
}

void UITipBackdrop::AfterShow() {
    // Paired with the call in Close that passes true.
    SetTipOptionActive(false);
    scrollRect->vertical = true;
}

void UITipBackdrop::ClickBg(int id) {
    UIBgItem* cell = Cell(id);
    if (!cell) {
        return;
    }
    if (!cell->IsLocked()) {
        SelectBg(id);
        return;
    }
    selectingId = id;
    ShowBackDropAbout();
}

void UITipBackdrop::ShowBackDropAbout() {
    // With a threshold of 10 and 7 wins, 3 more are needed. At 10 wins or more the background is
    // unlocked on the spot and the text shows 0, though the panel still opens.
    int needed = settings::BackgroundThreshold(selectingId) - Wins();
    if (needed <= 0) {
        if (UIBgItem* cell = Cell(selectingId)) {
            cell->mLock->SetActive(false);
        }
        DataSetting::Instance()->SetUnLockThemeBg(selectingId);
        needed = 0;
    }
    if (auto* about = textBackDropAbout->GetComponent<settings::LocalizedText>()) {
        about->SetKey("THEME_ABOUT_BACKDROP", std::to_string(needed));
    }
    GrowUnlockPanel(mUnlockComfirm);
}

void UITipBackdrop::SelectBg(int id) {
    for (UIBgItem* cell : bgList) {
        cell->mSelect->SetActive(cell->id == id);
    }
    DataSetting::Instance()->SetThemeBg(id);
    Host().SetThemeBg(DataSetting::Instance()->GetThemeBg());
}

void UITipBackdrop::BtnCloseUnlockItem() {
    ShrinkUnlockPanel(mUnlockComfirm);
}

void UITipBackdrop::BtnUnlockBg() {
    BtnCloseUnlockItem();
    // Copied because another tap may change selectingId before the video ends.
    const int id = selectingId;
    UnlockByVideo(node(), [this, id] {
        // The lock mark and the stored list change together: the mark lets the next tap select the
        // cell, and the list keeps it open when BeforeShow sets the marks again.
        if (UIBgItem* cell = Cell(id)) {
            cell->mLock->SetActive(false);
        }
        DataSetting::Instance()->SetUnLockThemeBg(id);
        SelectBg(id);
    });
}

void UITipBackdrop::Close(bool playAnim) {
    // A repeated close stops here, so the options dialog is not updated again while this one is
    // going away.
    if (!IsShow() || IsClosing()) {
        return;
    }
    SetTipOptionActive(true);
    SetTipOptionTheme(1);
    UIMyFloatDialog::Close(playAnim);
}

void UITipBackdrop::AfterClose() {
    const int chosen = DataSetting::Instance()->GetThemeBg();
    if (chosen != lastThemeId) {
        analytics::SolitaireAnalyics::Instance()->UseBg(std::to_string(chosen));
    }
    // The dialog is kept for the next opening, which should start at the top of the list.
    ScrollToTop();
}

}  // namespace dialogs
