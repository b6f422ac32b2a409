#pragma once

#include <functional>

#include "ui/Callback.h"

// How the app controller talks to dialogs it only knows by template name. A dialog class that
// takes an argument, or that the controller refreshes, also derives from the matching interface
// below; the controller finds it on the dialog's root node after creating the dialog and before
// showing it. The dialogs include this header; this folder never includes theirs.
namespace game {

// "UITipNewSkin": the background that has just been unlocked.
class NewSkinInput {
public:
    virtual ~NewSkinInput() = default;
    virtual void SetThemeIndex(int themeindex) = 0;
};

// "UITipGetGift": the reward (unused by the notice) and what runs when it closes.
class GetGiftInput {
public:
    virtual ~GetGiftInput() = default;
    virtual void SetGift(int reward, ui::Callback closecallback) = 0;
};

// "UITipDaily": the three flags SetTipDailyState raises (never clears).
class DailyCalendarInput {
public:
    virtual ~DailyCalendarInput() = default;
    virtual void RaiseDailyState(bool showFinishAni, bool showChest, bool isWinDaily) = 0;
};

// "UITipOption": the theme preview (1 background, 2 card faces, other card backs) and its
// sliding panel.
class OptionInput {
public:
    virtual ~OptionInput() = default;
    virtual void RefreshThemePreview(int type) = 0;
    virtual void SetPanelActive(bool isactive) = 0;
};

// "UITipStatistics": its texts after the statistics were reset.
class StatisticsInput {
public:
    virtual ~StatisticsInput() = default;
    virtual void RefreshTexts() = 0;
};

// Answers the game screen needs from parts built above it. Empty until they register: the
// rating prompt then never counts as due.
struct GameHooks {
    std::function<bool()> isShowRate;
};
GameHooks& GetGameHooks();

}  // namespace game
