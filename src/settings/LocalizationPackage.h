#pragma once

#include <functional>
#include <string>
#include <vector>

#include "data/Singleton.h"
#include "settings/TermTable.h"

namespace settings {

// The localisation package: the current language code, which the texts bound to terms follow,
// and the term table with one column per language. It starts on the device's language, which
// the app hands over before the settings start; "en" until then.
class LocalizationPackage : public data::Singleton<LocalizationPackage> {
public:
    using Listener = std::function<void(const std::string& code)>;

    // Loads the packaged term table.
    void Awake() override;

    const std::string& CurrentLanguageCode() const { return currentLanguageCode_; }
    // Sets the code; when it changes, every listener hears it so that bound texts re-translate.
    void SetCurrentLanguageCode(const std::string& code);
    // Listeners are kept for the package's lifetime; an id removes one.
    int AddListener(Listener listener);
    void RemoveListener(int id);

    TermTable& Terms() { return terms_; }
    const TermTable& Terms() const { return terms_; }

private:
    std::string currentLanguageCode_ = "en";
    TermTable terms_;
    std::vector<std::pair<int, Listener>> listeners_;
    int nextListener_ = 1;
};

}  // namespace settings
