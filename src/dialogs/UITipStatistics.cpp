/*
 * Binds the statistics texts by element name once, then fills them from the saved data at each
 * showing and whenever RefreshTexts is called. Scrolling is locked in Awake and released in
 * AfterShow.
 */
#include "dialogs/UITipStatistics.h"

#include "data/DataStatistics.h"
#include "dialogs/StatisticsTexts.h"
#include "engine/template/Template.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/ScrollRect.h"
#include "engine/widgets/Text.h"
#include "game/UIControl.h"

namespace dialogs {

void UITipStatistics::Awake() {
    UIMyFloatDialog::Awake();
    // A default record serves only to list the element names; its values are dropped. Binding and
    // refreshing thus share one source of names.
    for (const auto& [name, text] : StatisticsTexts({})) {
        texts[name] = engine::BindComponent<engine::Text>(node(), name);
    }
    mBtnReset = engine::BindComponent<engine::Button>(node(), "mBtnReset");
    SetBtnOnClick(mBtnReset, [this] { BtnReset(); });
    mScrollView = engine::BindComponent<engine::ScrollRect>(node(), "mScrollView");
    if (mScrollView) {
        // A normalized position of 1 is the top of the list.
        mScrollView->SetVerticalNormalizedPosition(1);
        mScrollView->vertical = false;
    }
}

void UITipStatistics::BeforeShow() {
    RefreshTexts();
}

void UITipStatistics::AfterShow() {
    if (mScrollView) {
        mScrollView->vertical = true;
    }
}

void UITipStatistics::RefreshTexts() {
    for (const auto& [name, value] : StatisticsTexts(data::DataStatistics::Instance()->GetData())) {
        // An element that wasn't bound is null here and is skipped.
        if (engine::Text* text = texts[name]) {
            text->SetText(value);
        }
    }
}

void UITipStatistics::BtnReset() {
    if (game::UIControl::gUIControl) {
        game::UIControl::gUIControl->ShowTipStatisticsSure(true);
    }
}

}  // namespace dialogs
