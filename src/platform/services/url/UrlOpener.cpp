/*
 * Checks an address, then either starts xdg-open on it in a child process or, in record mode,
 * appends it to a list in memory. The check comes before the mode is looked at, so refused
 * addresses are not recorded either.
 */
#include "platform/services/url/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <thread>

#include "engine/Log.h"

extern char** environ;

namespace platform::UrlOpener {
namespace {

bool gRecordOnly = false;
std::vector<std::string> gRecorded;

std::string LowerScheme(const std::string& url) {
    std::string scheme = url.substr(0, url.find(':'));
    for (char& c : scheme) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return scheme;
}

}  // namespace

bool IsOpenable(const std::string& url) {
    // Without a colon LowerScheme would return the whole text, so a bare "http" would pass as a
    // scheme.
    if (url.find(':') == std::string::npos) {
        return false;
    }
    for (const char c : url) {
        if (std::iscntrl(static_cast<unsigned char>(c)) || c == ' ') {
            return false;
        }
    }
    const std::string scheme = LowerScheme(url);
    return scheme == "http" || scheme == "https" || scheme == "market";
}

bool Open(const std::string& url) {
    if (!IsOpenable(url)) {
        engine::LogWarning("UrlOpener: refused to open '" + url + "'");
        return false;
    }
    if (gRecordOnly) {
        gRecorded.push_back(url);
        return true;
    }
    std::string program = "xdg-open";
    std::string argument = url;
    // posix_spawnp takes writable char pointers, hence the string copies; the null ends the list.
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        engine::LogWarning("UrlOpener: xdg-open could not be started for " + url);
        return false;
    }
    // Reaped off the main thread so that a slow browser start never stalls a frame.
    std::thread([child] {
        // The status is collected so that the ended child does not linger as a zombie; Open has
        // returned true by then, whatever the exit code.
        int status = 0;
        waitpid(child, &status, 0);
    }).detach();
    return true;
}

void SetRecordOnly(bool recordOnly) {
    gRecordOnly = recordOnly;
}

const std::vector<std::string>& Recorded() {
    return gRecorded;
}

void ClearRecorded() {
    gRecorded.clear();
}

}  // namespace platform::UrlOpener
