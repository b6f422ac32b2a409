#pragma once

#include <functional>
#include <vector>

#include "engine/widgets/Selectable.h"

namespace engine {

// A tappable control: a tap that starts and ends on it (and does not become a drag) runs its
// click listeners in the order they were added.
class Button : public Selectable {
public:
    using Listener = std::function<void()>;

    void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }
    // Runs the listeners as a tap would (also when not interactable).
    virtual void Click();

protected:
    void OnClick() override { Click(); }

private:
    std::vector<Listener> listeners_;
};

}  // namespace engine
