/*
 * Rethrows the exception in flight to learn its type and logs it; with none being handled, the
 * rethrow would end the program.
 */
#include "engine/Guarded.h"

#include <exception>
#include <string>

#include "engine/Log.h"

namespace engine {

void LogCurrentException(std::string_view what) {
    try {
        throw;
    } catch (const std::exception& e) {
        LogError(std::string(what) + " failed: " + e.what());
    } catch (...) {
        LogError(std::string(what) + " failed with an unknown error");
    }
}

}  // namespace engine
