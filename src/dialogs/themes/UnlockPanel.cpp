/*
 * Animates the unlock panel together with its shade, and ties an unlock to a rewarded video.
 * Growing, shrinking and hiding each stop the panel's running tweens first, so that an older
 * animation does not work against the new state.
 */
#include "dialogs/themes/UnlockPanel.h"

#include "dialogs/DialogHost.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Tween.h"

namespace dialogs {
namespace {

// A panel opened again while it shrinks (or closed while it grows) starts from where it is.
void StopPanel(engine::Node* panel) {
    if (engine::Engine* engine = engine::Engine::Current()) {
        engine->tweens().KillTarget(panel);
    }
}

void ShowShade(const engine::Node* panel, bool show) {
    if (engine::Node* shade = panel->parent() ? panel->parent()->Find("mUnlockShade") : nullptr) {
        shade->SetActive(show);
    }
}

}  // namespace

void GrowUnlockPanel(engine::Node* panel) {
    StopPanel(panel);
    ShowShade(panel, true);
    // Scaled to nothing before it is activated, so the panel does not appear at full size first.
    panel->SetScale({0, 0});
    panel->SetActive(true);
    engine::DoScale(panel, {1, 1}, kUnlockPanelSeconds)->SetEase(engine::Ease::OutBack);
}

void ShrinkUnlockPanel(engine::Node* panel) {
    StopPanel(panel);
    ShowShade(panel, false);
    // The panel stays active until the tween completes; hiding it sooner would cut the animation
    // off.
    engine::DoScale(panel, {0, 0}, kUnlockPanelSeconds)->SetEase(engine::Ease::InBack).OnComplete([panel] {
        panel->SetActive(false);
    });
}

void HideUnlockPanel(engine::Node* panel) {
    StopPanel(panel);
    ShowShade(panel, false);
    panel->SetActive(false);
}

void UnlockByVideo(engine::Node* owner, std::function<void()> unlock) {
    if (!Host().IsVideoReady()) {
        Host().ShowDialog("UITipVideoUnavailable", true);
        return;
    }
    Host().ShowRewardedVideo([self = owner->GetRef(), unlock = std::move(unlock)](bool) {
        // Tested when the video ends, because the callback may use a dialog destroyed meanwhile.
        if (self) {
            unlock();
        }
    });
}

}  // namespace dialogs
