#pragma once

#include "engine/Log.h"
#include "util/VexaLog.h"

// Parsers log every line they refuse; at thousands of inputs a second that only slows the run.
inline void FuzzQuietLogs() {
    engine::SetLogEnabled(false);
    util::VexaLog::SetLogType(util::VexaLog::Enable_None);
}

// A property of the parser that does not hold: abort, so that libFuzzer keeps the input.
#define FUZZ_CHECK(condition) \
    do {                      \
        if (!(condition)) {   \
            __builtin_trap(); \
        }                     \
    } while (false)
