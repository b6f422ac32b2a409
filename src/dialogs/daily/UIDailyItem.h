#pragma once

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "daily/DataDayState.h"
#include "engine/Component.h"

namespace engine {
class Button;
class Image;
class Node;
class Text;
}  // namespace engine

namespace dialogs {

// One day cell of the calendar: locked, open or finished with its medal, and selected. Only
// open and finished days take a tap.
class UIDailyItem : public engine::Component {
public:
    static constexpr const char* kTemplate = "Prefabs/UIDailyItem";
    // The medal's pop when a daily win reveals it: scale and seconds of each step.
    struct Pop {
        float scale;
        double seconds;
    };
    static constexpr Pop kMedalPop[] = {{1.3f, 0.2}, {1.0f, 0.1}, {1.15f, 0.12}, {1.0f, 0.08}};

    engine::Node* mDay = nullptr;
    engine::Text* mText = nullptr;
    engine::Text* mLockText = nullptr;
    engine::Text* mSelectext = nullptr;
    engine::Node* mOpen = nullptr;
    engine::Node* mLock = nullptr;
    engine::Node* mSelected = nullptr;
    engine::Node* medal = nullptr;
    std::function<void(UIDailyItem*)> callback;
    std::optional<daily::DataDayState> dayState;
    // The picture of a day with its medal, in place of the open day's own (none: the same).
    std::string finishedSprite;
    // The picture of today while it is open, so that it stays marked while another day is
    // selected (none: the open day's own).
    std::string todaySprite;

    // A new cell under `parent`, showing nothing yet; a tap calls `cbclick` with the cell.
    static UIDailyItem* Create(engine::Node* parent, std::function<void(UIDailyItem*)> cbclick);

    // Shows the day, or nothing without one; with `showAni` the medal waits for the celebration.
    void UpdateState(const std::optional<daily::DataDayState>& datadaystate, bool showAni);
    void OnItemClick();
    void ShowMetalAni();
    void SetSelected(bool selected);

    void Load(const nlohmann::json& fields) override;
    void Awake() override;

private:
    // The open day's picture shows whether its medal is shown, and otherwise whether it is today.
    void ShowMedal(bool shown);

    engine::Button* button_ = nullptr;
    engine::Image* openPicture_ = nullptr;
    std::string openSprite_;
};

}  // namespace dialogs
