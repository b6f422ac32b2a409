#pragma once

#include "engine/Component.h"
#include "engine/Task.h"
#include "platform/adnet/AdPresenter.h"

namespace engine {
class Text;
class Button;
}  // namespace engine

namespace ads {

// The local network's full-screen advert: covers the game, says that it is a test advert, and
// offers its close button once the countdown has run out. A rewarded one may be skipped at any
// time but pays its reward only when the countdown has run out. Template "Prefabs/TestAdFullScreen".
class TestAdFullScreen : public engine::Component {
public:
    void Awake() override;
    void Start() override;

    void Setup(const platform::adnet::FullScreenPresentation& ad,
               platform::adnet::PresentationCallbacks callbacks);

    // Element handlers, public so that tests can press them.
    void BtnClose();
    void BtnAd();
    // The back key while the advert is shown: what its close button does (a rewarded advert is
    // skipped at once, any other closes once its countdown has run out, and before that the
    // press is ignored).
    void BackKey() { BtnClose(); }

    bool rewardEarned() const { return rewardEarned_; }
    bool closable() const { return closable_; }

private:
    engine::Task Countdown();
    void ShowSeconds(int seconds);

    platform::adnet::FullScreenPresentation ad_;
    platform::adnet::PresentationCallbacks callbacks_;
    engine::Text* textFormat = nullptr;
    engine::Text* textSource = nullptr;
    engine::Text* textCountdown = nullptr;
    engine::Text* textMuted = nullptr;
    engine::Text* textClose = nullptr;
    engine::Button* mBtnClose = nullptr;
    engine::Button* mBtnAd = nullptr;
    bool rewardEarned_ = false;
    bool closable_ = false;
    bool closed_ = false;
    bool clicked_ = false;
};

}  // namespace ads
