#pragma once

#include "ui/UIFloatDialog.h"

namespace dialogs {

// The daily guide: pages about the daily challenge, turned by dragging; no logic of its own.
class UITipDailyGuide : public ui::UIFloatDialog {};

}  // namespace dialogs
