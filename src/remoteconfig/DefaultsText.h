#pragma once

#include <functional>
#include <optional>
#include <string>

// The defaults resource "Text/default": a header line, then one parameter per line as
// key "," note "," value (further fields are ignored, so a value holds no comma).
namespace remoteconfig::DefaultsText {

inline constexpr const char* kResource = "Text/default";

struct Line {
    int index = 0;  // zero-based, the header is 0
    std::string key;
    std::string value;
};

// The resource's text, or nothing when it is missing.
std::optional<std::string> Load();

// Walks the lines after the header. An empty line goes to `onEmpty` with its index; a line with
// fewer than three fields is logged as a warning and skipped; every other line goes to `onLine`.
// A carriage return ending a line is dropped.
void ForEachLine(const std::string& text, const std::function<void(int)>& onEmpty,
                 const std::function<void(const Line&)>& onLine);

}  // namespace remoteconfig::DefaultsText
