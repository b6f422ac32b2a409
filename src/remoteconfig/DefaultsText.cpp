/*
 * Loads the default text and cuts it into lines and comma-separated fields, handing on the first
 * field as key and the third as value.
 */
#include "remoteconfig/DefaultsText.h"

#include <sstream>
#include <vector>

#include "engine/Resources.h"
#include "util/VexaLog.h"

namespace remoteconfig::DefaultsText {

std::optional<std::string> Load() {
    return engine::GetResources().LoadText(kResource);
}

void ForEachLine(const std::string& text, const std::function<void(int)>& onEmpty,
                 const std::function<void(const Line&)>& onLine) {
    std::istringstream lines(text);
    std::string line;
    for (int index = 0; std::getline(lines, line, '\n'); ++index) {
        // The first line is passed over but still counted, so reported indexes start at 1.
        if (index == 0) {
            continue;
        }
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.empty()) {
            onEmpty(index);
            continue;
        }
        std::vector<std::string> fields;
        std::istringstream parts(line);
        for (std::string field; std::getline(parts, field, ',');) {
            fields.push_back(field);
        }
        // getline yields nothing after a final comma: "a,b," gives two fields, and the empty one
        // added here makes three, so the line counts with an empty value.
        if (!line.empty() && line.back() == ',') {
            fields.emplace_back();
        }
        if (fields.size() < 3) {
            util::VexaLog::Warning("defaults line " + std::to_string(index) +
                                   " has fewer than three fields, skipped: " + line);
            continue;
        }
        onLine({index, fields[0], fields[2]});
    }
}

}  // namespace remoteconfig::DefaultsText
