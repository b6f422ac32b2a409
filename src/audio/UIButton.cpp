#include "audio/UIButton.h"

#include "audio/PlayAudio.h"

namespace audio {

void UIButton::OnClick() {
    // Taps reach here only while the button is interactable.
    PlayAudio("se_btnclick");
    Button::OnClick();
}

}  // namespace audio
