#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/widgets/Selectable.h"

namespace engine {

class ToggleGroup;

// An on/off control. A tap flips it; its checkmark node is shown exactly while it is on. A toggle
// under a node with a ToggleGroup belongs to that group: turning one on turns the others off.
class Toggle : public Selectable {
public:
    using Listener = std::function<void(bool)>;

    bool isOn() const { return isOn_; }
    // Sets the state; listeners hear a change (and only a change) when `notify`.
    void SetIsOn(bool on, bool notify = true);
    void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }

    // The checkmark: a node path from this node, "Checkmark" unless set.
    void SetCheckmark(const std::string& path);
    Node* checkmark() const;
    // The group of the nearest node above that has one, or null.
    ToggleGroup* group() const;

    void Awake() override;
    void Load(const nlohmann::json& fields) override;

protected:
    void OnClick() override;

private:
    void ShowCheckmark() const;

    bool isOn_ = false;
    std::string checkmarkPath_ = "Checkmark";
    std::vector<Listener> listeners_;
};

// Keeps at most one toggle of its group on (exactly one unless `allowSwitchOff`).
class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    // The toggles below this node that belong to this group, in tree order.
    std::vector<Toggle*> Toggles() const;
    Toggle* ActiveToggle() const;

    void Load(const nlohmann::json& fields) override;
};

}  // namespace engine
