#pragma once

#include <string>

#include "data/DataGamePlayingSave.h"

namespace rules {

// Whether a saved table can be laid out: 13 code lists holding every card exactly once, 7 flag
// lists as long as their columns, and 3 counters. On failure `why` says what is wrong.
bool IsSavedTableShape(const data::DataGamePlayingSave& save, std::string* why);

}  // namespace rules
