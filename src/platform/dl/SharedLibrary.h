#pragma once

#include <string>

namespace platform {

// A shared library opened while the program runs rather than linked: a linked library and
// everything it pulls in is loaded and initialised before main, also by runs that never use it.
// Once every function was found the library stays loaded for the rest of the process.
class SharedLibrary {
public:
    // Opens `file`, a name the dynamic loader looks up (its soname) or a path.
    explicit SharedLibrary(const std::string& file);
    ~SharedLibrary();
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // Points `function` at the library's function `name`; null when it is missing.
    template <typename F>
    void Bind(F*& function, const char* name) {
        function = reinterpret_cast<F*>(Symbol(name));
    }

    // True when the library opened and every function asked for was found; it then stays open.
    bool Keep();
    // What went wrong: the loader's message for the library or the first missing function.
    const std::string& error() const { return error_; }

private:
    void* Symbol(const char* name);

    void* handle_ = nullptr;
    bool kept_ = false;
    std::string error_;
};

}  // namespace platform
