#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Node.h"

namespace engine {
class Text;
}

namespace settings {

// Binds the Text of its node to a term: the text is the term in the stored language, set when
// the element is made and again whenever the language changes.
//   {"type": "LocalizedText", "key": "STATS_TITLE"}
// A text whose term carries the number placeholder "0" names what replaces it ("number"), and
// an element that code switches between terms names the others ("otherKeys"); the text-fit
// check of the templates lays out each of them in every language, with "number" as the widest
// value the code writes:
//   {"type": "LocalizedText", "key": "TIP_WIN_MORE_WINS", "otherKeys": ["TIP_WIN_GET_THEME"],
//    "number": "13"}
class LocalizedText : public engine::Component {
public:
    std::string key;
    std::vector<std::string> otherKeys;
    std::string number;

    // Shows another term; `replacement` goes in place of every "0" of the term.
    void SetKey(std::string termKey, std::string replacement = "");
    // Writes the term into the text again.
    void Refresh();

    void Load(const nlohmann::json& fields) override;
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Text* text_ = nullptr;
    engine::Node::Ref package_;
    int listener_ = 0;
};

// Every "0" of `text` replaced by `replacement`.
std::string ReplaceNumber(const std::string& text, const std::string& replacement);

// Makes "LocalizedText" known to the templates; the app calls it once at start-up.
void RegisterSettingsComponents();

}  // namespace settings
