/*
 * Runs the daily calendar on a pool of cells made once in Awake and refilled for whichever month
 * currentMonthIndex points at. BeforeShow, BtnPreview and BtnNext set the index and the wanted
 * day, then start UpdateState, which fills the cells and ends in SelectDay when there is a day to
 * pick. SelectDay copies the cell's date into the select fields, hands it to DataGameDaily and
 * enables the play button. RaiseDailyState sets flags that the next showing uses up: a win reloads
 * the selection from the save and the finish flag adds the celebration. Both play buttons start
 * the game from the after-close callback.
 */
#include "dialogs/daily/UITipDaily.h"

#include <algorithm>

#include "analytics/HalberdManager.h"
#include "daily/CalendarDate.h"
#include "daily/DataGameDaily.h"
#include "data/DataStatistics.h"
#include "dialogs/DialogHost.h"
#include "dialogs/OptionalElement.h"
#include "dialogs/daily/UIDailyItem.h"
#include "engine/Log.h"
#include "engine/Tween.h"
#include "engine/template/Template.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/LayoutGroup.h"
#include "engine/widgets/Text.h"
#include "settings/DataSetting.h"
#include "settings/LocalizedText.h"

namespace dialogs {
namespace {

using daily::DataGameDaily;
using daily::DayState;

std::string Term(const std::string& key) {
    return settings::DataSetting::Instance()->GetTextByKey(key);
}

// Shows `shown`, the text of the term `key`, and binds the element to that term, so that a
// language change while the calendar is hidden translates what it shows instead of putting the
// layout's own term back.
void ShowTerm(engine::Text* text, const std::string& key, const std::string& shown) {
    if (auto* localized = text->node()->GetComponent<settings::LocalizedText>()) {
        localized->key = key;
        localized->number.clear();
    }
    text->SetText(shown);
}

const char* MonthKey(int monthindex) {
    static const char* const kMonths[] = {"JANUARY",   "FEBRUARY", "MARCH",    "APRIL",
                                          "MAY",       "JUNE",     "JULY",     "AUGUST",
                                          "SEPTEMBER", "OCTOBER",  "NOVEMBER", "DECEMBER"};
    // Months count from 1, so 1 reads entry 0 and 12 reads entry 11; 0 or 13 gives an empty key
    // instead of reading outside the table.
    return monthindex >= 1 && monthindex <= 12 ? kMonths[monthindex - 1] : "";
}

// The daily game starts once the calendar has closed.
void StartDaily() {
    Host().StartDailyGame();
}

}  // namespace

void UITipDaily::Awake() {
    UIMyFloatDialog::Awake();
    const engine::Node* root = node();
    parentOfDay = engine::BindComponent<engine::GridLayoutGroup>(root, "parentOfDay");
    textMonth = engine::BindComponent<engine::Text>(root, "textMonth");
    mPlayButton = engine::BindComponent<engine::Button>(root, "mPlayButton");
    textPlayButton = engine::BindComponent<engine::Text>(root, "textPlayButton");
    mButtonNext = engine::Bind(root, "mButtonNext");
    mButtonPreview = engine::Bind(root, "mButtonPreview");
    mMask = engine::Bind(root, "mMask");
    tranformBar = engine::Bind(root, "tranformBar");
    textOneMonthCount = engine::BindComponent<engine::Text>(root, "textOneMonthCount");
    textOneMonthDay = engine::BindComponent<engine::Text>(root, "textOneMonthDay");
    textAllCount = engine::BindComponent<engine::Text>(root, "textAllCount");
    textOneMonthDescription = engine::BindComponent<engine::Text>(root, "textOneMonthDescription");
    textAllDescription = engine::BindComponent<engine::Text>(root, "textAllDescription");
    mSolved = engine::Bind(root, "mSolved");
    mUnSolved = engine::Bind(root, "mUnSolved");
    mCrown = engine::Bind(root, "mCrown");
    // The nodes are named mMedal0 to mMedal3, so the array index is the same number that
    // MedalLevel returns.
    for (size_t level = 0; level < mMedals.size(); ++level) {
        mMedals[level] = engine::Bind(root, "mMedal" + std::to_string(level));
    }
    BindButton("mButtonPreview", &UITipDaily::BtnPreview);
    BindButton("mButtonNext", &UITipDaily::BtnNext);
    BindButton("mPlayButton", &UITipDaily::BtnPlay);
    BindButton("mAdPlayButton", &UITipDaily::BtnAdPlay);
    BindButton("mBtnGuide", &UITipDaily::BtnShowDailyGuide);
    if (parentOfDay) {
        for (int i = 0; i < kCellCount; ++i) {
            // A cell that could not be made is skipped, so the list may hold fewer than kCellCount
            // entries; the other methods therefore use its size as their bound.
            if (UIDailyItem* cell = UIDailyItem::Create(parentOfDay->node(),
                                                        [this](UIDailyItem* item) { SelectDay(item); })) {
                dailyItemList.push_back(cell);
            }
        }
    }
    // The mask must start hidden, because BackKey ignores the key while it is active.
    mMask->SetActive(false);
    mCrown->SetActive(false);
}

void UITipDaily::BindButton(const char* name, void (UITipDaily::*handler)()) {
    // A button the layout leaves out is passed over, so its handler is just never called.
    if (auto* button = OptionalElement<engine::Button>(node(), name)) {
        button->AddListener([this, handler] { (this->*handler)(); });
    }
}

void UITipDaily::BeforeShow() {
    DataGameDaily& progress = *DataGameDaily::Instance();
    // -1 marks the first opening, which starts on the last month of the list, where there is
    // nothing to page forward to. With an empty list the index stays -1 and UpdateState returns
    // early. Later openings keep the month last shown.
    if (currentMonthIndex < 0) {
        currentMonthIndex = static_cast<int>(progress.GetDataGameDailySave().monthList.size()) - 1;
        mButtonNext->SetActive(false);
    }
    textAllCount->SetText(std::to_string(progress.GetAllMonthFinishDaysCount()));
    // After a win the selection comes from the save, replacing what the dialog still held, so that
    // the refresh below marks the day that was played. The flag is cleared here so that later
    // showings keep the player's own selection.
    if (isWinDaily) {
        const auto& save = progress.GetDataGameDailySave();
        selectYear = save.selectYear;
        selectMonth = save.selectMonth;
        selectDay = save.selectDay;
        isWinDaily = false;
    }
    FitCaption(textAllDescription, kAllCaptionWidth);
    FitCaption(textOneMonthDescription, kMonthCaptionWidth);
    StartUpdate();
}

void UITipDaily::FitCaption(engine::Text* caption, float limit) const {
    if (!caption) {
        return;
    }
    // The template's smallest size is kept for the shrinking case.
    static constexpr float kSmallest = 18;
    // The dialog is kept between openings, so a minimum set by an earlier shrink is cleared before
    // measuring. With a limit of 280, a caption 200 wide gets a box of 201, while one of 300 gets
    // 280 and may shrink down to size 18.
    caption->SetMinFontSize(0);
    const float preferred = caption->PreferredWidth();
    if (preferred > limit) {
        caption->node()->SetSizeDelta({limit, kCaptionHeight});
        caption->SetMinFontSize(kSmallest);
    } else {
        // A unit to spare: at a canvas scale other than 1 the words measured one by one can come
        // out a fraction wider than the whole line, which would wrap the caption.
        caption->node()->SetSizeDelta({preferred + 1, kCaptionHeight});
    }
}

void UITipDaily::StartUpdate() {
    // An earlier refresh still waiting runs on: only the mask holds the buttons back meanwhile.
    node()->StartTask(UpdateState());
}

int UITipDaily::MedalLevel(int finished, int days) {
    // The full month is tested first, or 28 of 28 would stop at the 20-day level. Thus 28 of 28
    // gives 3, 20 of 31 gives 2, 19 gives 1 and 9 gives 0. The days > 0 test keeps an empty month
    // from counting as full.
    if (days > 0 && finished == days) {
        return 3;
    }
    if (finished >= 20) {
        return 2;
    }
    return finished >= 10 ? 1 : 0;
}

engine::Task UITipDaily::UpdateState() {
    DataGameDaily& progress = *DataGameDaily::Instance();
    auto& months = progress.GetDataGameDailySave().monthList;
    // Covers an empty month list as well as an index off either end; what was on show then stays
    // untouched.
    if (currentMonthIndex < 0 || currentMonthIndex >= static_cast<int>(months.size())) {
        co_return;
    }
    const daily::DataMonthState& m = months[currentMonthIndex];
    ShowTerm(textMonth, MonthKey(m.month), GetMonthName(m.month));
    // Six rows of 50 take the same 300 units as five rows of 60, spacing aside, so a six-week
    // month fits the same area.
    parentOfDay->cellSize = {kCellWidth, m.weekCountOfMonth < 6 ? kRowHeight : kSixRowHeight};
    const int days = static_cast<int>(m.dayList.size());
    for (int i = 0; i < static_cast<int>(dailyItemList.size()); ++i) {
        // Turns a grid position into a zero-based day. With firstDayOfWeek 3 and 31 days, cells 3
        // to 33 hold days 1 to 31, and the cells before and after them are given no day. selectDay
        // counts from 1, hence the d + 1 below.
        const int d = i - m.firstDayOfWeek;
        if (d >= 0 && d < days) {
            dailyItemList[i]->UpdateState(m.dayList[d], showFinishAni && d + 1 == selectDay);
        } else {
            dailyItemList[i]->UpdateState(std::nullopt, false);
        }
    }
    // Day 10 with firstDayOfWeek 3 selects cell 12. When neither day nor month has been chosen
    // yet, today is taken. A day of 0 with a month set, which can follow paging, selects nothing
    // and so leaves the play button disabled.
    if (selectDay != 0 && selectDay > 0 && selectMonth > 0) {
        SelectCell(selectDay + m.firstDayOfWeek - 1);
    } else if (selectDay == 0 && selectMonth == 0) {
        SelectCell(daily::Today().day + m.firstDayOfWeek - 1);
    }
    const int finished = progress.GetOneMonthFinishDaysCount(m);
    // The bar's width is the finished share of kBarWidth: 10 of 30 days gives 10 * 465 / 30 = 155.
    // A month without days gives 0 rather than a division by zero.
    tranformBar->SetSizeDelta({days > 0 ? finished * kBarWidth / days : 0, kBarHeight});
    textOneMonthCount->SetText(std::to_string(finished));
    textOneMonthDay->SetText(std::to_string(days));
    const int level = MedalLevel(finished, days);
    for (int k = 0; k < static_cast<int>(mMedals.size()); ++k) {
        mMedals[k]->SetActive(k == level);
    }
    if (showFinishAni) {
        mMask->SetActive(true);
        // Cleared before the first wait, so that a refresh started meanwhile does not celebrate
        // again, but after the cells were filled, since they read it.
        showFinishAni = false;
        // Worked out before the waits, so the medal goes to the finished day even if the selection
        // or the month changes meanwhile. For the same reason nothing after this line uses m.
        const int cell = selectDay + m.firstDayOfWeek - 1;
        co_await engine::WaitSeconds(kBeforeCrown);
        PlayCrown();
        // kAfterCrown equals the crown's whole run, 0.3 + 0.8 + 0.3 = 1.4 seconds, so the medal
        // starts as the crown vanishes. Changing one of the crown's times means changing this wait
        // too.
        co_await engine::WaitSeconds(kAfterCrown);
        if (cell >= 0 && cell < static_cast<int>(dailyItemList.size())) {
            dailyItemList[cell]->ShowMetalAni();
        }
        co_await engine::WaitSeconds(kAfterMedal);
        mMask->SetActive(false);
    }
    showChest = false;
}

void UITipDaily::PlayCrown() {
    engine::Node* crown = mCrown;
    crown->SetScale({0, 0});
    crown->SetActive(true);
    auto grow = engine::DoScale(crown, {1, 1}, kCrownGrow);
    grow->SetEase(engine::Ease::OutBack);
    // The shrink is created only when the growth has ended, so its delay counts as time at full
    // size. The node is hidden at the end, ready for the next run to start again from scale 0.
    grow->OnComplete([crown] {
        auto shrink = engine::DoScale(crown, {0, 0}, kCrownShrink);
        shrink->SetDelay(kCrownHold).SetEase(engine::Ease::InBack);
        shrink->OnComplete([crown] { crown->SetActive(false); });
    });
}

void UITipDaily::SelectCell(int index) {
    // SelectDay reads dayState without a check, so indexes off the grid and cells without a day
    // stop here, leaving the earlier selection as it was.
    if (index >= 0 && index < static_cast<int>(dailyItemList.size()) && dailyItemList[index]->dayState) {
        SelectDay(dailyItemList[index]);
    }
}

void UITipDaily::SelectDay(UIDailyItem* dayitem) {
    const daily::DataDayState& day = *dayitem->dayState;
    engine::Log("play month " + std::to_string(day.month) + " day " + std::to_string(day.day));
    selectYear = day.year;
    selectMonth = day.month;
    selectDay = day.day;
    // BeforeShow reads the selection back from this object's save after a win.
    DataGameDaily::Instance()->SetDaySelect(day.year, day.month, day.day);
    // The loop clears the chosen cell too, so marking it has to come afterwards.
    for (UIDailyItem* cell : dailyItemList) {
        cell->SetSelected(false);
    }
    mPlayButton->SetInteractable(true);
    dayitem->SetSelected(true);
    mPlayButton->node()->SetActive(true);
    const bool finished = day.dayState == DayState::isFinish;
    const char* caption = finished ? "REPLAY" : "PLAY";
    ShowTerm(textPlayButton, caption, Term(caption));
    mSolved->SetActive(finished);
    mUnSolved->SetActive(!finished);
}

std::string UITipDaily::GetMonthName(int monthindex) const {
    return Term(MonthKey(monthindex));
}

void UITipDaily::BtnPreview() {
    if (currentMonthIndex - 1 < 0) {
        return;
    }
    --currentMonthIndex;
    if (currentMonthIndex == 0) {
        mButtonPreview->SetActive(false);
    }
    mButtonNext->SetActive(true);
    // Locked until a day of the new month is picked; SelectDay enables it again.
    if (mPlayButton->node()->activeSelf()) {
        mPlayButton->SetInteractable(false);
    }
    selectDay = DataGameDaily::Instance()->GetLastUnfinishedDayInMonth(currentMonthIndex);
    // Going back from January (1) wraps to 12, as does 0, when nothing was chosen. selectYear is
    // not touched here: SelectDay takes the full date from the cell.
    selectMonth = selectMonth <= 1 ? 12 : selectMonth - 1;
    StartUpdate();
}

void UITipDaily::BtnNext() {
    // The list is measured on each press, so a month added while the dialog was hidden can be
    // reached.
    const int last = static_cast<int>(DataGameDaily::Instance()->GetDataGameDailySave().monthList.size()) - 1;
    if (currentMonthIndex + 1 > last) {
        return;
    }
    ++currentMonthIndex;
    if (currentMonthIndex == last) {
        mButtonNext->SetActive(false);
    }
    mButtonPreview->SetActive(true);
    if (mPlayButton->node()->activeSelf()) {
        mPlayButton->SetInteractable(false);
    }
    selectDay = DataGameDaily::Instance()->GetLastUnfinishedDayInMonth(currentMonthIndex);
    // December (12) wraps to 1. UpdateState only tests whether the month is set, and SelectDay
    // then stores the cell's own month.
    selectMonth = selectMonth >= 12 ? 1 : selectMonth + 1;
    StartUpdate();
}

void UITipDaily::BtnPlay() {
    // Must be set before Close. It captures nothing from the dialog, and it records the daily
    // battle before PlayTimes is read for the interstitial.
    afterCloseCallback = [] {
        if (Host().IsPlayingGame()) {
            data::DataStatistics::Instance()->PlayDailyBattle();
        }
        Host().ShowSmartInterstitial(data::DataStatistics::Instance()->PlayTimes());
        analytics::HalberdManager::Instance()->AdEnterScreen("daily", "interstitial");
        StartDaily();
    };
    Close(true);
}

void UITipDaily::BtnAdPlay() {
    if (!Host().IsVideoReady()) {
        return;
    }
    // The video ends at some later time, when the dialog may be gone; the reference is tested
    // before anything is reached through this.
    const engine::Node::Ref self = node()->GetRef();
    Host().ShowRewardedVideo([this, self](bool) {
        if (!self) {
            return;
        }
        afterCloseCallback = StartDaily;
        Close(true);
    });
}

void UITipDaily::BtnShowDailyGuide() {
    Host().ShowDialog("UITipDailyGuide", true);
}

void UITipDaily::BackKey() {
    // Back is ignored during the celebration, which holds the mask up, and during loading.
    if (mMask->activeSelf() || Host().IsLoadingShowing()) {
        return;
    }
    UIMyFloatDialog::BackKey();
}

void UITipDaily::RaiseDailyState(bool finishAni, bool chest, bool winDaily) {
    // BeforeShow uses up isWinDaily, and UpdateState clears the other two, so flags raised several
    // times before a showing add up.
    showFinishAni = showFinishAni || finishAni;
    showChest = showChest || chest;
    isWinDaily = isWinDaily || winDaily;
}

}  // namespace dialogs
