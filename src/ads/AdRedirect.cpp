/*
 * Decides whether a redirect address may be opened, and decodes it. RedirectTarget looks up the
 * `id` parameter in the address as received, then decodes the whole address and only then tests
 * its scheme, so the test sees the exact string that is returned.
 */
#include "ads/AdRedirect.h"

#include <cctype>

#include "util/AdUtils.h"
#include "util/PackageInstalledUtils.h"
#include "util/VexaLog.h"

namespace ads {
namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

bool HasOpenableScheme(const std::string& url) {
    const size_t colon = url.find(':');
    if (colon == std::string::npos) {
        return false;
    }
    std::string scheme = url.substr(0, colon);
    for (char& c : scheme) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return scheme == "http" || scheme == "https" || scheme == "market";
}

}  // namespace

std::string UrlUnescape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
                   HexValue(text[i + 2]) >= 0) {
            // `%3A` gives 3 * 16 + 10 = 58, a colon; `i` then rests on the last digit and the
            // loop's own step passes it.
            out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::optional<std::string> RedirectTarget(const std::string& redirectUrl) {
    if (util::PackageInstalledUtils::IsInstalled(util::AdUtils::GetUrlParameter(redirectUrl, "id"))) {
        return std::nullopt;
    }
    const std::string url = UrlUnescape(redirectUrl);
    if (!HasOpenableScheme(url)) {
        util::VexaLog::Warning("[Vexa.AdSdk]",
                               "redirect refused, not an http, https or store address: " + url);
        return std::nullopt;
    }
    return url;
}

}  // namespace ads
