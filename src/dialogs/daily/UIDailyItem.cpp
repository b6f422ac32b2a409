/*
 * Drives one calendar cell from the day state handed to it. Create instantiates the template and
 * leaves the cell hidden until UpdateState supplies a day. UpdateState picks the locked or open
 * look, and ShowMedal settles the medal together with the open picture. A win's medal can be held
 * back there and revealed later by ShowMetalAni or by a tap.
 */
#include "dialogs/daily/UIDailyItem.h"

#include <nlohmann/json.hpp>
#include <string>

#include "daily/CalendarDate.h"
#include "engine/Log.h"
#include "engine/Tween.h"
#include "engine/template/Template.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"

namespace dialogs {
namespace {

// Runs one step of kMedalPop and starts the next from its completion callback, so the steps play
// in order; stepping past the table's end finishes the chain.
void ChainPop(engine::Node* medal, size_t step) {
    if (step >= std::size(UIDailyItem::kMedalPop)) {
        return;
    }
    const UIDailyItem::Pop pop = UIDailyItem::kMedalPop[step];
    engine::DoScale(medal, {pop.scale, pop.scale}, pop.seconds)->OnComplete([medal, step] {
        ChainPop(medal, step + 1);
    });
}

}  // namespace

UIDailyItem* UIDailyItem::Create(engine::Node* parent, std::function<void(UIDailyItem*)> cbclick) {
    engine::Node* root = engine::Instantiate(kTemplate, parent);
    if (!root) {
        return nullptr;
    }
    auto* item = root->GetComponent<UIDailyItem>();
    if (!item) {
        engine::LogError(std::string(kTemplate) + " has no UIDailyItem");
        // The instantiated node is already under the parent, so it is destroyed here rather than
        // left behind as a dead cell.
        root->Destroy();
        return nullptr;
    }
    root->SetPosition({0, 0});
    root->SetScale({1, 1});
    item->mDay->SetActive(false);
    item->callback = std::move(cbclick);
    return item;
}

void UIDailyItem::Load(const nlohmann::json& fields) {
    finishedSprite = fields.value("finishedSprite", finishedSprite);
    todaySprite = fields.value("todaySprite", todaySprite);
}

void UIDailyItem::Awake() {
    const engine::Node* root = node();
    mDay = engine::Bind(root, "mDay");
    mText = engine::BindComponent<engine::Text>(root, "mText");
    mLockText = engine::BindComponent<engine::Text>(root, "mLockText");
    mSelectext = engine::BindComponent<engine::Text>(root, "mSelectext");
    mOpen = engine::Bind(root, "mOpen");
    mLock = engine::Bind(root, "mLock");
    mSelected = engine::Bind(root, "mSelected");
    medal = engine::Bind(root, "medal");
    openPicture_ = engine::BindComponent<engine::Image>(root, "mOpen");
    if (openPicture_) {
        // Remembered before anything swaps the picture, because ShowMedal puts this sprite back
        // when neither special one applies.
        openSprite_ = openPicture_->sprite();
    }
    button_ = node()->GetComponent<engine::Button>();
    if (button_) {
        button_->AddListener([this] { OnItemClick(); });
    }
}

void UIDailyItem::UpdateState(const std::optional<daily::DataDayState>& datadaystate, bool showAni) {
    dayState = datadaystate;
    mDay->SetActive(dayState.has_value());
    const bool playable = dayState && dayState->dayState != daily::DayState::isLock;
    if (button_) {
        button_->SetInteractable(playable);
    }
    if (!dayState) {
        return;
    }
    const std::string number = std::to_string(dayState->day);
    mText->SetText(number);
    mLockText->SetText(number);
    mSelectext->SetText(number);
    // Each update clears the selection, so SetSelected has to come after UpdateState.
    mSelected->SetActive(false);
    mLock->SetActive(!playable);
    mOpen->SetActive(playable);
    ShowMedal(dayState->metalState > 0 && !showAni);
}

void UIDailyItem::ShowMedal(bool shown) {
    medal->SetActive(shown);
    if (!openPicture_) {
        return;
    }
    const bool today =
        dayState && daily::CalendarDate{dayState->year, dayState->month, dayState->day} == daily::Today();
    // The finished picture wins over today's: today with its medal shown looks finished, while
    // today with the medal still held back keeps the today picture.
    if (shown && !finishedSprite.empty()) {
        openPicture_->SetSprite(finishedSprite);
    } else if (today && !todaySprite.empty()) {
        openPicture_->SetSprite(todaySprite);
    } else {
        openPicture_->SetSprite(openSprite_);
    }
}

void UIDailyItem::OnItemClick() {
    if (!dayState || dayState->dayState == daily::DayState::isLock) {
        return;
    }
    if (callback) {
        callback(this);
    }
    // A medal that UpdateState held back for the celebration appears at the tap, without the pop.
    if (dayState->metalState > 0) {
        ShowMedal(true);
    }
}

void UIDailyItem::ShowMetalAni() {
    ShowMedal(true);
    // Starting from zero lets the first step grow the medal from nothing to 1.3 before it settles
    // at 1.
    medal->SetScale({0, 0});
    ChainPop(medal, 0);
}

void UIDailyItem::SetSelected(bool selected) {
    mSelected->SetActive(selected);
}

}  // namespace dialogs
