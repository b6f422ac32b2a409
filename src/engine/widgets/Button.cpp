#include "engine/widgets/Button.h"

namespace engine {

void Button::Click() {
    // A copy: a listener may add listeners, clear them or destroy the button's node.
    const std::vector<Listener> listeners = listeners_;
    for (const Listener& listener : listeners) {
        if (listener) {
            listener();
        }
    }
}

}  // namespace engine
