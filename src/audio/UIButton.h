#pragma once

#include "engine/widgets/Button.h"

namespace audio {

// The game's tappable button: a tap on an enabled button clicks before its listeners run.
class UIButton : public engine::Button {
protected:
    void OnClick() override;
};

}  // namespace audio
