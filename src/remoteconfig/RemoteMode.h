/*
 * Names the sources of remote parameters by fixed numbers and turns a mode into text for logs.
 */
#pragma once

#include <cstdint>
#include <string>

namespace remoteconfig {

// Which provider of remote parameters is meant.
enum class RemoteMode : int32_t { Undefine = 0, Local = 1, Engine = 2, Firebase = 3 };

inline std::string RemoteModeName(RemoteMode mode) {
    switch (mode) {
        case RemoteMode::Undefine:
            return "Undefine";
        case RemoteMode::Local:
            return "Local";
        case RemoteMode::Engine:
            return "Engine";
        case RemoteMode::Firebase:
            return "Firebase";
    }
    // Reached only for a number outside the enumerators, so a cast 7 gives "7".
    return std::to_string(static_cast<int32_t>(mode));
}

}  // namespace remoteconfig
