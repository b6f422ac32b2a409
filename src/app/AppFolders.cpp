#include "app/AppFolders.h"

#include <cstdlib>

#include "platform/files/Files.h"

namespace app {

std::string DefaultPersistentDir() {
    // Only absolute values count, as the XDG rules say.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
        return platform::JoinPath(xdg, "klondike");
    }
    if (const char* home = std::getenv("HOME"); home && home[0] == '/') {
        return platform::JoinPath(home, ".local/share/klondike");
    }
    return "klondike-data";
}

}  // namespace app
