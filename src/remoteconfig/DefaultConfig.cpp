/*
 * Fills a map from the default text and answers string lookups from it; when the text cannot be
 * loaded, lookups give an empty string.
 */
#include "remoteconfig/DefaultConfig.h"

#include "remoteconfig/DefaultsText.h"
#include "util/VexaLog.h"

namespace remoteconfig {

void DefaultConfig::Init() {
    const auto text = DefaultsText::Load();
    if (!text) {
        return;
    }
    DefaultsText::ForEachLine(
        *text,
        [](int index) { util::VexaLog::Warning("default line : " + std::to_string(index) + " is empty!"); },
        [this](const DefaultsText::Line& line) {
            // A repeated key keeps its last value.
            defaultParams[line.key] = line.value;
            util::VexaLog::Debug("DefaultConfig init key: " + line.key + ", val: " + line.value);
        });
    // Also set when no line was usable; lookups then find nothing and return empty.
    ready = true;
}

std::string DefaultConfig::GetValue(const std::string& key) {
    std::string result;
    if (ready) {
        if (const auto found = defaultParams.find(key); found != defaultParams.end()) {
            result = found->second;
        }
    }
    util::VexaLog::Debug("DefaultConfig StringValue key: " + key + ", value: " + result);
    return result;
}

}  // namespace remoteconfig
