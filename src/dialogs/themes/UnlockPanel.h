#pragma once

#include <functional>

namespace engine {
class Node;
}

namespace dialogs {

// The unlock panel of the theme pickers grows in from nothing and shrinks away, 0.2 s each.
inline constexpr double kUnlockPanelSeconds = 0.2;

// The panel's shade ("mUnlockShade", beside it) darkens the picker behind it and takes the taps
// there while the panel is up; a tap on it closes the panel as its close button does.
// Shows the panel at scale 0 and grows it to full size.
void GrowUnlockPanel(engine::Node* panel);
// Shrinks the panel away and hides it.
void ShrinkUnlockPanel(engine::Node* panel);
// Hides the panel and its shade at once.
void HideUnlockPanel(engine::Node* panel);

// Shows a rewarded video for an unlock. Without a video ready the video-unavailable notice
// opens and `unlock` never runs; otherwise `unlock` runs once when the video ends, however it
// ends (watched, closed early, failed to show), unless `owner` is gone by then.
void UnlockByVideo(engine::Node* owner, std::function<void()> unlock);

}  // namespace dialogs
