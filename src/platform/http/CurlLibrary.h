#pragma once

#include <curl/curl.h>

#include <string>

namespace platform {

// The functions of libcurl the HTTP client calls. libcurl is opened at the first request
// instead of being linked: it pulls in LDAP, Kerberos, ssh and more, which would all load
// before main.
struct CurlLibrary {
    decltype(&curl_global_init) globalInit = nullptr;
    decltype(&curl_easy_init) easyInit = nullptr;
    decltype(&curl_easy_setopt) easySetopt = nullptr;
    decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&curl_easy_strerror) easyStrerror = nullptr;
    decltype(&curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&curl_multi_init) multiInit = nullptr;
    decltype(&curl_multi_add_handle) multiAddHandle = nullptr;
    decltype(&curl_multi_remove_handle) multiRemoveHandle = nullptr;
    decltype(&curl_multi_perform) multiPerform = nullptr;
    decltype(&curl_multi_info_read) multiInfoRead = nullptr;
    decltype(&curl_multi_poll) multiPoll = nullptr;
    decltype(&curl_multi_wakeup) multiWakeup = nullptr;
    decltype(&curl_multi_cleanup) multiCleanup = nullptr;
};

// The soname of the libcurl the game is built against.
constexpr const char* kCurlFile = "libcurl.so.4";

// libcurl in `file`, loaded and globally initialised once per process; null with `error` set
// when the library or one of its functions is missing.
const CurlLibrary* LoadCurl(const std::string& file, std::string& error);

}  // namespace platform
