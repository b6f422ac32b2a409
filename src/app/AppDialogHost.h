#pragma once

#include <string>

#include "dialogs/DialogHost.h"

namespace app {

// The dialogs' view of the app controller and the game screen, answered by the live ones (as
// the quiet host would while they do not exist yet).
class AppDialogHost : public dialogs::DialogHost {
public:
    void ShowDialog(const std::string& name, bool playAni) override;
    void SetEffectsEnabled(bool on) override;
    void SetMusicEnabled(bool on) override;
    void SetThemeBg(int index) override;
    bool IsDraw3Card() const override;
    bool IsPlayingGame() const override;
    bool IsLoadingShowing() const override;
    void RefreshHandType() override;
    void RefreshModeText() override;
    void RefreshWinnable() override;
    void SetCardBackSkin() override;
    void SetCardFrontSkin() override;
    void StartDailyGame() override;
};

}  // namespace app
