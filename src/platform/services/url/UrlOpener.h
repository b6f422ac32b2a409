#pragma once

#include <string>
#include <vector>

// The platform's URL opener. Addresses come from the remote configuration and the campaign
// list, so only http, https and store ("market") addresses without blanks or control characters
// are opened; the desktop hands them to xdg-open as one argument, never through a shell.
namespace platform::UrlOpener {

bool IsOpenable(const std::string& url);
// False (and logged) for an address that is not openable or could not be handed on.
bool Open(const std::string& url);

// Tests and headless runs: addresses are recorded instead of opened.
void SetRecordOnly(bool recordOnly);
const std::vector<std::string>& Recorded();
void ClearRecorded();

}  // namespace platform::UrlOpener
