/*
 * Ties background ids to win counts and unlocks those a player has reached.
 */
#include "settings/ThemeUnlock.h"

#include "settings/DataSetting.h"

namespace settings {
namespace {

constexpr int kLastWeeklyBackground = 16;

}  // namespace

int BackgroundThreshold(int id) {
    if (id < 1 || id > kBackgroundCount) {
        return -1;
    }
    // The step grows from 7 wins to 14 after id 16: id 16 needs 105, id 17 needs 119.
    return id <= kLastWeeklyBackground ? 7 * (id - 1) : 14 * id - 119;
}

int BackgroundReachedAt(int wins) {
    // Id 1 has threshold 0 and is skipped, so 0 wins reports no background.
    for (int id = 2; id <= kBackgroundCount; ++id) {
        if (BackgroundThreshold(id) == wins) {
            return id;
        }
    }
    return 0;
}

void CatchUpBackgrounds(int wins) {
    DataSetting* setting = DataSetting::Instance();
    for (int id = 1; id <= kBackgroundCount; ++id) {
        if (wins >= BackgroundThreshold(id)) {
            setting->SetUnLockThemeBg(id);
        }
    }
}

}  // namespace settings
