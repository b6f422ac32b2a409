#pragma once

#include <optional>
#include <string>

namespace ads {

// Decodes %XX escapes and "+" as a blank; a malformed escape is kept as it is.
std::string UrlUnescape(const std::string& text);

// Where a forced redirect goes: the unescaped address, unless its "id" query parameter names an
// installed package (the app itself). Only http, https and store ("market") addresses are
// opened; anything else is logged and refused, since the address comes from the server.
std::optional<std::string> RedirectTarget(const std::string& redirectUrl);

}  // namespace ads
