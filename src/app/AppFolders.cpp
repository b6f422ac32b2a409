/*
 * Works out folder paths from the environment and from the place of the running binary, without
 * creating anything.
 */
#include "app/AppFolders.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>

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

ResourceDirs DefaultResourceDirs() {
    char exe[PATH_MAX];
    // readlink adds no terminating zero, so the string below is built from the returned length. A
    // failure gives -1 and leads to the built-in folders.
    const ssize_t length = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (length > 0) {
        const std::filesystem::path bin = std::filesystem::path(std::string(exe, length)).parent_path();
        const std::filesystem::path share = bin.parent_path() / "share" / "klondike";
        std::error_code ignored;
        // All three folders must be there, or none is used. The error_code overload makes a failed
        // check count as absent instead of throwing.
        if (std::filesystem::is_directory(share / "assets", ignored) &&
            std::filesystem::is_directory(share / "data", ignored) &&
            std::filesystem::is_directory(share / "art", ignored)) {
            return {(share / "assets").string(), (share / "data").string(), (share / "art").string()};
        }
    }
    return {KLONDIKE_DEFAULT_ASSETS_DIR, KLONDIKE_DEFAULT_DATA_DIR, KLONDIKE_DEFAULT_ART_DIR};
}

}  // namespace app
