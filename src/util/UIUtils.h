#pragma once

#include <string>

#include "engine/Math.h"

namespace util::UIUtils {

// "#RRGGBB", "#RRGGBBAA" or a basic HTML colour name (any letter case). Anything else is
// logged as a warning and gives opaque black.
engine::Color ColorWithHtmlStr(const std::string& colorStr);

}  // namespace util::UIUtils
