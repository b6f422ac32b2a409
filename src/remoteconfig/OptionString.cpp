/*
 * Splits option strings into an ordered list of name and value pairs and converts single values to
 * numbers. ParseOptions fills the map through Set, and the GetOptAs functions look a name up with
 * Find and fall back to the default when it is absent or its text does not parse. The parsers
 * write their output only on success.
 */
#include "remoteconfig/OptionString.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace remoteconfig {
namespace {

std::string Trimmed(const std::string& text) {
    size_t begin = 0;
    size_t end = text.size();
    // The cast is needed because isspace is undefined for negative char values, which bytes above
    // 127 can be.
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) {
        ++begin;
    }
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) {
        --end;
    }
    return text.substr(begin, end - begin);
}

}  // namespace

void OptionMap::Set(const std::string& name, const std::string& value) {
    for (Entry& entry : entries_) {
        if (entry.first == name) {
            entry.second = value;
            return;
        }
    }
    entries_.emplace_back(name, value);
}

// The pointer refers into the vector, so a later Set that adds a name may invalidate it.
const std::string* OptionMap::Find(const std::string& name) const {
    for (const Entry& entry : entries_) {
        if (entry.first == name) {
            return &entry.second;
        }
    }
    return nullptr;
}

OptionMap ParseOptions(const std::string& text) {
    OptionMap opts;
    std::istringstream entries(text);
    for (std::string entry; std::getline(entries, entry, ';');) {
        const size_t equals = entry.find('=');
        // For "a=1;b=x=y;=3;c" this keeps a with "1" and b with "x=y"; "=3" has no name and "c"
        // has no equals sign.
        if (equals == std::string::npos || equals == 0) {
            continue;
        }
        opts.Set(entry.substr(0, equals), entry.substr(equals + 1));
    }
    return opts;
}

bool ParseInt(const std::string& text, int& value) {
    const std::string number = Trimmed(text);
    // Index of the first digit, 1 after a sign. It equals the length for an empty text or a lone
    // sign, and both are refused.
    size_t digits = number.empty() || (number[0] != '+' && number[0] != '-') ? 0 : 1;
    if (digits == number.size()) {
        return false;
    }
    for (size_t i = digits; i < number.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(number[i]))) {
            return false;
        }
    }
    // strtoll sets errno on overflow but never clears it, so an old ERANGE would reject a good
    // number. The limits below catch what fits 64 bits but not an int, such as 2147483648.
    errno = 0;
    const long long parsed = std::strtoll(number.c_str(), nullptr, 10);
    if (errno == ERANGE || parsed < INT_MIN || parsed > INT_MAX) {
        return false;
    }
    value = static_cast<int>(parsed);
    return true;
}

bool ParseDouble(const std::string& text, double& value) {
    const std::string number = Trimmed(text);
    if (number.empty()) {
        return false;
    }
    // This filter keeps out the forms strtod would also accept, such as "0x10", "inf" and "nan".
    for (const char c : number) {
        if (!std::isdigit(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.' && c != 'e' &&
            c != 'E') {
            return false;
        }
    }
    char* end = nullptr;
    const double parsed = std::strtod(number.c_str(), &end);
    // The filter lets "1-2" through, but strtod stops after the 1, so the end check refuses it;
    // "1e999" overflows to infinity and fails the finite check.
    if (end != number.c_str() + number.size() || !std::isfinite(parsed)) {
        return false;
    }
    value = parsed;
    return true;
}

int GetOptAsInt(const OptionMap& opts, const std::string& key, int defaultValue) {
    int value = defaultValue;
    const std::string* text = opts.Find(key);
    return text && ParseInt(*text, value) ? value : defaultValue;
}

std::string GetOptAsString(const OptionMap& opts, const std::string& key, const std::string& defaultValue) {
    const std::string* text = opts.Find(key);
    return text ? *text : defaultValue;
}

double GetOptAsDouble(const OptionMap& opts, const std::string& key, int defaultValue) {
    double value = defaultValue;
    const std::string* text = opts.Find(key);
    return text && ParseDouble(*text, value) ? value : defaultValue;
}

}  // namespace remoteconfig
