/*
 * Keeps a text element showing its term in the stored language. Awake finds the Text, subscribes
 * to the package and writes the first text; after that a language change or SetKey leads back to
 * Refresh. OnDestroy ends the subscription.
 */
#include "settings/LocalizedText.h"

#include <nlohmann/json.hpp>

#include "engine/template/ComponentFactory.h"
#include "engine/widgets/Text.h"
#include "settings/DataSetting.h"
#include "settings/LocalizationPackage.h"

namespace settings {

std::string ReplaceNumber(const std::string& text, const std::string& replacement) {
    std::string out;
    for (char c : text) {
        // Works on single characters, not whole numbers: "10" with the replacement "13" becomes
        // "113".
        if (c == '0') {
            out += replacement;
        } else {
            out += c;
        }
    }
    return out;
}

void LocalizedText::Load(const nlohmann::json& f) {
    // A field absent from the template keeps its current value.
    key = f.value("key", key);
    otherKeys = f.value("otherKeys", otherKeys);
    number = f.value("number", number);
}

void LocalizedText::Awake() {
    text_ = node()->GetComponent<engine::Text>();
    LocalizationPackage* package = LocalizationPackage::Instance();
    // The reference lets OnDestroy find out whether the package's node still exists. The listener
    // captures this, so it must be removed before the element is gone.
    package_ = package->node()->GetRef();
    listener_ = package->AddListener([this](const std::string&) { Refresh(); });
    Refresh();
}

void LocalizedText::OnDestroy() {
    if (engine::Node* package = package_.get()) {
        if (auto* localization = package->GetComponent<LocalizationPackage>()) {
            localization->RemoveListener(listener_);
        }
    }
}

void LocalizedText::SetKey(std::string termKey, std::string replacement) {
    key = std::move(termKey);
    number = std::move(replacement);
    Refresh();
}

void LocalizedText::Refresh() {
    if (!text_ || key.empty()) {
        return;
    }
    const std::string term = DataSetting::Instance()->GetTextByKey(key);
    text_->SetText(number.empty() ? term : ReplaceNumber(term, number));
}

void RegisterSettingsComponents() {
    engine::RegisterComponent<LocalizedText>("LocalizedText");
}

}  // namespace settings
