#pragma once

#include <SDL.h>

namespace platform {

// On X11, a window destroyed by another client (with no window manager to ask the game first,
// as `xdotool windowclose` or `xkill -id` do) makes SDL's next requests for it fail, and the X
// library's default handler then ends the process with "X Error of failed request: BadWindow"
// (or BadDrawable, for a picture drawn into it).
// While alive this watch takes the errors about the watched window instead: the first one puts
// SDL's quit event on the queue, so the game ends as if the window had been closed, and the rest
// are dropped. Errors about anything else go on to the X library's own handler.
//
// It is made before SDL opens the display: SDL puts its own handler in front and, when it
// closes the display, gives this one back before the last requests of the window are answered.
// Without the X library it does nothing.
class WindowGoneWatch {
public:
    WindowGoneWatch();
    ~WindowGoneWatch();
    WindowGoneWatch(const WindowGoneWatch&) = delete;
    WindowGoneWatch& operator=(const WindowGoneWatch&) = delete;

    // The window whose errors mean that it is gone; other kinds of window are left alone.
    void Watch(SDL_Window* window);

private:
    bool installed_ = false;
};

}  // namespace platform
