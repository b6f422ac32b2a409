/*
 * Holds the current language code and calls the listeners when it changes.
 */
#include "settings/LocalizationPackage.h"

#include <utility>

namespace settings {

void LocalizationPackage::Awake() {
    terms_.LoadResource();
}

void LocalizationPackage::SetCurrentLanguageCode(const std::string& code) {
    if (code == currentLanguageCode_) {
        return;
    }
    // Set before the calls, so a listener that asks for the current code gets the new one. A
    // listener removed during the round is still called from the copy.
    currentLanguageCode_ = code;
    // A copy: a listener may add or remove listeners.
    const auto listeners = listeners_;
    for (const auto& [id, listener] : listeners) {
        listener(code);
    }
}

int LocalizationPackage::AddListener(Listener listener) {
    listeners_.emplace_back(nextListener_, std::move(listener));
    return nextListener_++;
}

void LocalizationPackage::RemoveListener(int id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace settings
