#pragma once

#include <string>

#include "engine/Node.h"

namespace dialogs {

// The component T of the element `name` below `root`, or null without a word: for elements a
// layout may leave out.
template <class T>
T* OptionalElement(const engine::Node* root, const std::string& name) {
    engine::Node* found = root->FindDeep(name);
    return found ? found->GetComponent<T>() : nullptr;
}

}  // namespace dialogs
