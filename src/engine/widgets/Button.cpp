#include "engine/widgets/Button.h"

#include "engine/Guarded.h"

namespace engine {

void Button::Click() {
    // A copy: a listener may add listeners, clear them or destroy the button's node. A listener
    // that throws is logged and the others still hear the click.
    const std::vector<Listener> listeners = listeners_;
    for (const Listener& listener : listeners) {
        if (listener) {
            RunGuarded("button listener", listener);
        }
    }
}

}  // namespace engine
