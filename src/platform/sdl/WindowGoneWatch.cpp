#include "platform/sdl/WindowGoneWatch.h"

#include <SDL_syswm.h>

#include "platform/dl/SharedLibrary.h"

namespace platform {
namespace {

using ErrorHandler = int (*)(Display*, XErrorEvent*);

// The X library calls its handler without a context: one watched window per process.
ErrorHandler (*gSetErrorHandler)(ErrorHandler) = nullptr;
ErrorHandler gPrevious = nullptr;
unsigned long gWindow = 0;
bool gGone = false;

int OnXError(Display* display, XErrorEvent* error) {
    // A request that draws into the window names it as a drawable.
    const bool aboutWindow = error->error_code == BadWindow || error->error_code == BadDrawable;
    if (gWindow != 0 && aboutWindow && error->resourceid == gWindow) {
        if (!gGone) {
            gGone = true;
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
        return 0;
    }
    return gPrevious ? gPrevious(display, error) : 0;
}

}  // namespace

WindowGoneWatch::WindowGoneWatch() {
    // The same library SDL opens for its X11 driver; the game does not link it.
    static SharedLibrary library("libX11.so.6");
    if (!gSetErrorHandler) {
        library.Bind(gSetErrorHandler, "XSetErrorHandler");
        if (!library.Keep()) {
            gSetErrorHandler = nullptr;
            return;
        }
    }
    gPrevious = gSetErrorHandler(OnXError);
    gWindow = 0;
    gGone = false;
    installed_ = true;
}

WindowGoneWatch::~WindowGoneWatch() {
    if (installed_) {
        gSetErrorHandler(gPrevious);
        gPrevious = nullptr;
        gWindow = 0;
    }
}

void WindowGoneWatch::Watch(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (installed_ && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
        gWindow = info.info.x11.window;
    }
}

}  // namespace platform
