#pragma once

#include <string>
#include <string_view>

namespace platform {

// MD5 of the bytes as 32 lowercase hexadecimal digits; empty (and logged) if the digest is
// unavailable in this OpenSSL build.
std::string Md5Hex(std::string_view data);

}  // namespace platform
