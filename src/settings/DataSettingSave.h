#pragma once

#include <vector>

#include "data/JsonRecord.h"
#include "settings/Language.h"

namespace settings {

// The player's settings, stored under "DataSettingSave". The unlock lists are sets of 1-based ids.
struct DataSettingSave {
    bool sound = true;
    bool music = false;
    // True: draw one card from the stock; false: three.
    bool cardnum = true;
    // True: the left-hand layout.
    bool handtype = false;
    bool notification = true;
    int themeBg = 1;
    int themeCardFront = 1;
    int themeCardBack = 1;
    std::vector<int> unLockThemeBg = {1};
    std::vector<int> unLockThemeFront = {1, 2, 3};
    std::vector<int> unLockThemeBack = {1, 2, 3, 5, 6, 8, 10, 11, 13, 14, 16, 17, 19};
    Language language = Language::Engilsh;
    // Kept with the record; nothing reads it.
    Orientation orientation = Orientation::Auto;
    // The game screen says whether the table can still be won. Records written before it read
    // as off.
    bool showWinnable = false;

    DATA_RECORD(DataSettingSave, sound, music, cardnum, handtype, notification, themeBg, themeCardFront,
                themeCardBack, unLockThemeBg, unLockThemeFront, unLockThemeBack, language, orientation,
                showWinnable)
};

}  // namespace settings
