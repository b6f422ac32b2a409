/*
 * Hashes text, picks a parameter out of an address and writes cached files. The parameter search
 * works on views into the caller's string and copies just the matching value.
 */
#include "util/AdUtils.h"

#include <string_view>

#include "platform/digest/Md5.h"
#include "platform/files/Files.h"
#include "util/VexaLog.h"

namespace util::AdUtils {
namespace {

// Empty parts are kept and there is at least one part: "a&&b" gives "a", "" and "b". The parts
// point into `text`, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        const size_t end = text.find(separator, start);
        // For the last part `end` is npos, and substr cuts the oversized count down to what is
        // left.
        parts.push_back(text.substr(start, end - start));
        if (end == std::string_view::npos) {
            return parts;
        }
        start = end + 1;
    }
}

// The query of an address without its "?" and without any "#" fragment.
std::string_view Query(std::string_view url) {
    const size_t fragment = url.find('#');
    // The fragment goes first, so that a "?" inside it is not taken for the start of the query.
    url = url.substr(0, fragment);
    const size_t mark = url.find('?');
    return mark == std::string_view::npos ? std::string_view{} : url.substr(mark + 1);
}

}  // namespace

std::string Md5Sum(const std::string& text) {
    return platform::Md5Hex(text);
}

std::string GetUrlParameter(const std::string& url, const std::string& key) {
    const std::string_view query = Query(url);
    if (query.empty()) {
        return "";
    }
    std::string value;
    for (std::string_view piece : Split(query, '&')) {
        const std::vector<std::string_view> parts = Split(piece, '=');
        if (parts.size() == 2 && parts[0] == key) {
            value = std::string(parts[1]);
        }
    }
    return value;
}

bool CreateFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    // The platform write creates the missing folders and replaces the file in one step.
    const std::string_view content(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (!platform::WriteFileAtomic(path, content)) {
        VexaLog::Error("CreateFile: cannot write " + path);
        return false;
    }
    return true;
}

}  // namespace util::AdUtils
