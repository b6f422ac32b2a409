/*
 * Keeps each toggle's state, its checkmark node and its group in step. Clicks and code both change
 * the state through SetIsOn, which first turns off the rest of the group, then stores the state,
 * updates the checkmark and calls the listeners. A group stores no members: both directions of the
 * link are worked out from the node tree at each call.
 */
#include "engine/widgets/Toggle.h"

#include <nlohmann/json.hpp>

#include "engine/Guarded.h"

namespace engine {
namespace {

void CollectToggles(const Node& n, const ToggleGroup* group, std::vector<Toggle*>& out) {
    for (const auto& child : n.children()) {
        if (child->IsDestroyed()) {
            continue;
        }
        // The group comparison leaves out toggles that belong to a nested group, although the walk
        // still goes through them.
        if (auto* t = child->GetComponent<Toggle>(); t && t->group() == group) {
            out.push_back(t);
        }
        CollectToggles(*child, group, out);
    }
}

}  // namespace

void Toggle::SetIsOn(bool on, bool notify) {
    // The others go off first, so their listeners run before this toggle's. The nested calls pass
    // false and skip this block, so the recursion ends after one level.
    if (on && !isOn_) {
        if (ToggleGroup* g = group()) {
            for (Toggle* other : g->Toggles()) {
                if (other != this) {
                    other->SetIsOn(false, notify);
                }
            }
        }
    }
    if (isOn_ == on) {
        return;
    }
    isOn_ = on;
    ShowCheckmark();
    if (notify) {
        // The loop runs over a copy, so a listener may add or clear listeners meanwhile.
        const std::vector<Listener> listeners = listeners_;
        for (const Listener& listener : listeners) {
            if (listener) {
                RunGuarded("toggle listener", [&] { listener(on); });
            }
        }
    }
}

void Toggle::SetCheckmark(const std::string& path) {
    checkmarkPath_ = path;
    ShowCheckmark();
}

Node* Toggle::checkmark() const {
    return node() ? node()->Find(checkmarkPath_) : nullptr;
}

ToggleGroup* Toggle::group() const {
    return node() && node()->parent() ? node()->parent()->GetComponentInParent<ToggleGroup>() : nullptr;
}

void Toggle::Awake() {
    Selectable::Awake();
    ShowCheckmark();
}

void Toggle::Load(const nlohmann::json& f) {
    Selectable::Load(f);
    // Written directly, without listeners or group; Awake shows the result.
    isOn_ = f.value("isOn", isOn_);
    checkmarkPath_ = f.value("checkmark", checkmarkPath_);
}

void Toggle::OnClick() {
    // The only toggle that is on in a group that must keep one stays on.
    if (isOn_) {
        if (ToggleGroup* g = group(); g && !g->allowSwitchOff) {
            return;
        }
    }
    SetIsOn(!isOn_);
}

void Toggle::ShowCheckmark() const {
    if (Node* mark = checkmark()) {
        mark->SetActive(isOn_);
    }
}

std::vector<Toggle*> ToggleGroup::Toggles() const {
    std::vector<Toggle*> out;
    CollectToggles(*node(), this, out);
    return out;
}

Toggle* ToggleGroup::ActiveToggle() const {
    for (Toggle* t : Toggles()) {
        if (t->isOn()) {
            return t;
        }
    }
    return nullptr;
}

void ToggleGroup::Load(const nlohmann::json& f) {
    allowSwitchOff = f.value("allowSwitchOff", allowSwitchOff);
}

}  // namespace engine
