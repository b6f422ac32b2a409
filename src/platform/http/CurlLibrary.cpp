/*
 * Opens libcurl at run time and fills a table of its functions, one table per file name, shared by
 * later callers that ask for the same name.
 */
#include "platform/http/CurlLibrary.h"

#include <map>
#include <mutex>

#include "platform/dl/SharedLibrary.h"

namespace platform {

// The lock is held throughout, so threads asking at the same time load and initialise once. A
// failure is not stored, and the next call tries again.
const CurlLibrary* LoadCurl(const std::string& file, std::string& error) {
    static std::mutex mutex;
    static std::map<std::string, CurlLibrary> loaded;
    std::lock_guard lock(mutex);
    if (auto it = loaded.find(file); it != loaded.end()) {
        return &it->second;
    }
    SharedLibrary library(file);
    CurlLibrary curl;
    library.Bind(curl.globalInit, "curl_global_init");
    library.Bind(curl.easyInit, "curl_easy_init");
    library.Bind(curl.easySetopt, "curl_easy_setopt");
    library.Bind(curl.easyGetinfo, "curl_easy_getinfo");
    library.Bind(curl.easyStrerror, "curl_easy_strerror");
    library.Bind(curl.easyCleanup, "curl_easy_cleanup");
    library.Bind(curl.multiInit, "curl_multi_init");
    library.Bind(curl.multiAddHandle, "curl_multi_add_handle");
    library.Bind(curl.multiRemoveHandle, "curl_multi_remove_handle");
    library.Bind(curl.multiPerform, "curl_multi_perform");
    library.Bind(curl.multiInfoRead, "curl_multi_info_read");
    library.Bind(curl.multiPoll, "curl_multi_poll");
    library.Bind(curl.multiWakeup, "curl_multi_wakeup");
    library.Bind(curl.multiCleanup, "curl_multi_cleanup");
    // The one check for all the binds above; no pointer may be called before it.
    if (!library.Keep()) {
        error = library.error();
        return nullptr;
    }
    if (curl.globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        error = "curl_global_init failed";
        return nullptr;
    }
    // Map entries do not move, so the pointer stays valid as others are added.
    return &loaded.emplace(file, curl).first->second;
}

}  // namespace platform
