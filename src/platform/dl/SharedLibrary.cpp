/*
 * Wraps dlopen, dlsym and dlclose and remembers the first error, so that a caller can bind many
 * functions and check once with Keep.
 */
#include "platform/dl/SharedLibrary.h"

#include <dlfcn.h>

namespace platform {

SharedLibrary::SharedLibrary(const std::string& file) {
    // RTLD_NOW resolves the library's undefined functions here, so a missing dependency fails the
    // open and not a later call.
    handle_ = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        const char* message = dlerror();
        error_ = message ? message : "cannot open " + file;
    }
}

SharedLibrary::~SharedLibrary() {
    if (handle_ && !kept_) {
        dlclose(handle_);
    }
}

void* SharedLibrary::Symbol(const char* name) {
    if (!handle_) {
        return nullptr;
    }
    void* symbol = dlsym(handle_, name);
    if (!symbol && error_.empty()) {
        error_ = std::string("missing function ") + name;
    }
    return symbol;
}

bool SharedLibrary::Keep() {
    // After any error the destructor closes the library, and pointers bound so far must not be
    // used beyond that.
    kept_ = handle_ && error_.empty();
    return kept_;
}

}  // namespace platform
