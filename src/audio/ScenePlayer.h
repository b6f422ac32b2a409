#pragma once

#include <string>

#include "engine/Component.h"

namespace audio {

// A player placed in a layout, such as the background music: its clip, whether it loops and
// its volume come from the template; it sounds while it is switched on. A looping clip plays on
// the music channel, any other once as an effect when switched on.
class ScenePlayer : public engine::Component {
public:
    std::string clip;
    bool loop = true;
    float volume = 1;

    void Load(const nlohmann::json& fields) override;
    void OnDestroy() override { SetOn(false); }

    void SetOn(bool on);
    bool isOn() const { return on_; }

private:
    bool on_ = false;
};

}  // namespace audio
