#pragma once

#include <functional>
#include <string>

namespace dialogs {

// What the calendar, the theme pickers, the options and the rating prompt ask of the app
// controller and the game screen. The app sets the host once both exist; until then (and in
// tests that set none) a quiet host answers: it opens nothing, and a game with one-card draw and
// nothing in play is on the table. Adverts go to the ad core unless a host says otherwise.
class DialogHost {
public:
    virtual ~DialogHost() = default;

    // The controller's opener of that dialog (ShowTipWin for "UITipWin", ...), with animation
    // or without.
    virtual void ShowDialog(const std::string& /*name*/, bool /*playAni*/) {}
    // The controller's effects and music players.
    virtual void SetEffectsEnabled(bool /*on*/) {}
    virtual void SetMusicEnabled(bool /*on*/) {}
    // Shows background `index` on the table at once.
    virtual void SetThemeBg(int /*index*/) {}

    // The game screen.
    virtual bool IsDraw3Card() const { return false; }
    virtual bool IsPlayingGame() const { return false; }
    virtual bool IsLoadingShowing() const { return false; }
    virtual void RefreshHandType() {}
    virtual void RefreshModeText() {}
    // Shows or hides the winnable status as the setting now says.
    virtual void RefreshWinnable() {}
    // Re-skins the backs or the faces of every card from the settings.
    virtual void SetCardBackSkin() {}
    virtual void SetCardFrontSkin() {}
    // Sets the game mode to daily and deals the day stored in the daily record.
    virtual void StartDailyGame() {}

    // The ad core: a rewarded video ready to show; showing one, whose callback comes once when
    // it ends however it ends; the interstitial paced by the games played.
    virtual bool IsVideoReady() const;
    virtual void ShowRewardedVideo(std::function<void(bool)> done);
    virtual void ShowSmartInterstitial(int playedGames);
};

// The host in use; never null.
DialogHost& Host();
// Null goes back to the quiet host. The caller keeps `host` alive while it is set.
void SetDialogHost(DialogHost* host);

}  // namespace dialogs
