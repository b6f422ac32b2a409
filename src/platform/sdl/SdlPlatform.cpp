/*
 * Sets up SDL's video, a window and a renderer, then stands between SDL's event queue and the
 * engine: system events become input events and draw lists become the picture in the window. Wait
 * keeps the event that ended its sleep in waited_, and the next PollEvents translates it before
 * emptying the queue, so it is not lost. Present copies each list into shown_, which is both the
 * base for partial drawing in software and the picture drawn again on expose. screen_, in renderer
 * pixels, follows the window's size and scales pointer positions.
 */
#include "platform/sdl/SdlPlatform.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/Log.h"
#include "engine/WallClock.h"
#include "platform/sdl/PictureCache.h"
#include "platform/sdl/RendererChoice.h"

namespace platform {

// Each failing step fills `error` before the cleanup calls, which could replace SDL's message,
// then undoes what was set up so far. Once the constructor has run, the destructor owns the
// window, the renderer and the subsystems.
std::unique_ptr<SdlPlatform> SdlPlatform::Create(const WindowOptions& options, std::string& error) {
    // Made before SDL's video starts and, in the destructor, dropped after it has stopped, so the
    // watch spans the whole time that video is up.
    auto windowGone = std::make_unique<WindowGoneWatch>();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // With no display SDL falls back to its invisible drivers; they count only when asked for.
    const std::string driver = SDL_GetCurrentVideoDriver();
    if ((driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
        error = "only SDL's " + driver + " video driver is available";
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    // SDL reads this hint when a texture is created, so it is set before the first one; "1" asks
    // for linear filtering.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // Touch arrives as finger events; the mouse events SDL makes from them are duplicates.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The other direction: if SDL also made finger events from the mouse, one click would press
    // pointer 0 and a finger's pointer as well.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Read when the renderer is created, so it has to come before SDL_CreateRenderer.
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    const char* asked = SDL_getenv("KLONDIKE_RENDERER");
    const bool gpu = ChooseRenderer(asked ? asked : "", HasRenderNode()) == RendererChoice::Gpu;
    if (!gpu) {
        // The window surface goes out through the X server's shared memory; otherwise SDL opens
        // a GL context once just to see whether it is faster.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    // Made once with the flags of its renderer: SDL would replace a window made without them.
    const Uint32 flags = SDL_WINDOW_RESIZABLE | (gpu ? SDL_WINDOW_OPENGL : 0);
    SDL_Window* window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         static_cast<int>(options.size.x), static_cast<int>(options.size.y), flags);
    if (!window) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    SDL_SetWindowMinimumSize(window, static_cast<int>(options.minimumSize.x),
                             static_cast<int>(options.minimumSize.y));
    // The window icon is the app's icon from the artwork; without it the system's stays.
    if (const SurfacePtr icon = SharedPictures().Get("UI/app_icon")) {
        // SDL keeps its own copy of the icon, so the surface may go at the end of this block.
        SDL_SetWindowIcon(window, icon.get());
    }
    SDL_Renderer* renderer = nullptr;
    if (gpu) {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
        if (!renderer) {
            engine::LogWarning(std::string("no accelerated renderer, drawing in software: ") +
                               SDL_GetError());
        }
    }
    // Reached when software was chosen and also when the accelerated renderer failed. `gpu`
    // therefore does not tell what is in use; the constructor asks the renderer itself.
    if (!renderer) {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        error = SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    windowGone->Watch(window);
    // The constructor is private, out of make_unique's reach, hence the plain new.
    auto platform = std::unique_ptr<SdlPlatform>(new SdlPlatform(window, renderer, options));
    platform->windowGone_ = std::move(windowGone);
    return platform;
}

// SDL_RegisterEvents answers (Uint32)-1 when no event type is left. That value then marks the
// event as absent: without clockSetEvent_ no clock watch starts, and without wakeEvent_ Wake does
// nothing.
SdlPlatform::SdlPlatform(SDL_Window* window, SDL_Renderer* renderer, const WindowOptions& options)
    : window_(window),
      renderer_(renderer),
      drawer_(std::make_unique<SdlRenderer>(renderer)),
      safeAreaOverride_(options.safeArea),
      clockSetEvent_(SDL_RegisterEvents(1)),
      wakeEvent_(SDL_RegisterEvents(1)) {
    SDL_RendererInfo info{};
    // A failed query counts as not software, which makes Present draw every frame whole.
    software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    UpdateScreenSize();
    quitSignals_ = std::make_unique<QuitSignals>();
    if (clockSetEvent_ != static_cast<Uint32>(-1)) {
        // The watch's thread wakes the loop through the event queue.
        clockWatch_ = std::make_unique<ClockWatch>([type = clockSetEvent_] {
            SDL_Event e{};
            e.type = type;
            SDL_PushEvent(&e);
        });
    }
}

// The order matters: the clock watch goes while the event queue it pushes to still exists, and the
// drawer destroys its textures before the renderer, which would otherwise take them along and
// leave the drawer with dead pointers.
SdlPlatform::~SdlPlatform() {
    quitSignals_.reset();
    clockWatch_.reset();
    drawer_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    windowGone_.reset();
}

// Seconds from an arbitrary start, so only the difference between two calls means anything.
double SdlPlatform::Now() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

void SdlPlatform::UpdateScreenSize() {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    screen_ = {static_cast<float>(w), static_cast<float>(h)};
}

// Translate has no case for this event and drops it; its arrival in the queue is enough to end
// SDL_WaitEvent.
void SdlPlatform::Wake() {
    if (wakeEvent_ != static_cast<Uint32>(-1)) {
        SDL_Event e{};
        e.type = wakeEvent_;
        SDL_PushEvent(&e);
    }
}

void SdlPlatform::SendToBack() {
    SDL_MinimizeWindow(window_);
}

void SdlPlatform::ToggleFullScreen() {
    // SDL_WINDOW_FULLSCREEN_DESKTOP contains the bit of SDL_WINDOW_FULLSCREEN, so either kind of
    // full screen counts as full here.
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        engine::LogWarning(std::string("full screen refused: ") + SDL_GetError());
    }
}

// SDL's letter keycodes are the lower-case ASCII codes, so the A key gives 'a' (97) with or
// without Shift.
int SdlPlatform::GameKey(SDL_Keycode sym) {
    if (sym >= SDLK_a && sym <= SDLK_z) {
        return static_cast<int>(sym);
    }
    if (sym == SDLK_SPACE) {
        return ' ';
    }
    if (sym == SDLK_BACKSPACE) {
        return '\b';
    }
    return 0;
}

// An override stays as given when the window is resized; without one the area follows screen_.
engine::Rect SdlPlatform::SafeArea() const {
    return safeAreaOverride_ ? *safeAreaOverride_ : engine::Rect{0, 0, screen_.x, screen_.y};
}

// Appends to `out` without clearing it.
void SdlPlatform::PollEvents(std::vector<engine::InputEvent>& out) {
    // The demo player's touches come first: they were queued in an earlier frame.
    out.insert(out.end(), queued_.begin(), queued_.end());
    queued_.clear();
    // This event left SDL's queue before those still in it, so it is translated first to keep
    // their order.
    if (waited_) {
        Translate(*waited_, out);
        waited_.reset();
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        Translate(e, out);
    }
}

void SdlPlatform::Wait(double seconds) {
    // Something is already there to hand out, or there is no time to wait; written as a negation,
    // the last test also catches NaN.
    if (waited_ || !queued_.empty() || !(seconds > 0)) {
        return;
    }
    SDL_Event e;
    int got = 0;
    if (std::isinf(seconds)) {
        got = SDL_WaitEvent(&e);
    } else {
        // Rounded up: waking a little early would only run an empty frame and wait again.
        const double ms = std::ceil(seconds * 1000.0);
        // Converting a double beyond int's range is undefined, so the wait is capped at INT_MAX
        // milliseconds, nearly 25 days.
        got = SDL_WaitEventTimeout(&e, ms >= INT_MAX ? INT_MAX : static_cast<int>(ms));
    }
    if (got) {
        waited_ = e;
    }
}

// With fingers holding 1 and 2, lifting the first frees its id, and the next finger down gets 1
// again while the other keeps 2.
int SdlPlatform::PressFinger(SDL_FingerID finger) {
    int id = 1;
    while (std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& f) { return f.second == id; })) {
        ++id;
    }
    fingers_[finger] = id;
    return id;
}

// Appends at most one input event for a system event. F11, an expose and the clock event are dealt
// with here and append none.
void SdlPlatform::Translate(const SDL_Event& e, std::vector<engine::InputEvent>& out) {
    using engine::InputKind;
    // Window coordinates to renderer pixels (they differ on high-density screens).
    int ww = 0;
    int wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    // A 540 wide window with 1080 pixels of output gives a scale of 2, so a click at x 100 lands
    // on 200. A window size of 0 falls back to 1 instead of dividing by zero.
    const engine::Vec2 scale{ww > 0 ? screen_.x / ww : 1, wh > 0 ? screen_.y / wh : 1};
    const auto mouse = [&](int x, int y) { return engine::Vec2{x * scale.x, y * scale.y}; };
    // SDL gives finger positions as fractions of the window, 0 to 1, so they are multiplied by the
    // pixel size directly.
    const auto finger = [&](float x, float y) { return engine::Vec2{x * screen_.x, y * screen_.y}; };
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Other buttons leave mouseDown_ alone, so a right click during a drag does not end
            // it.
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
                mouseDown_ = e.type == SDL_MOUSEBUTTONDOWN;
                out.push_back({mouseDown_ ? InputKind::PointerDown : InputKind::PointerUp, 0,
                               mouse(e.button.x, e.button.y)});
            }
            break;
        case SDL_MOUSEMOTION:
            // Hovering means nothing to the game; only a held button moves the pointer.
            if (e.motion.which != SDL_TOUCH_MOUSEID && mouseDown_) {
                out.push_back({InputKind::PointerMove, 0, mouse(e.motion.x, e.motion.y)});
            }
            break;
        case SDL_FINGERDOWN:
            out.push_back(
                {InputKind::PointerDown, PressFinger(e.tfinger.fingerId), finger(e.tfinger.x, e.tfinger.y)});
            break;
        case SDL_FINGERMOTION:
            // A finger without a recorded press is dropped, so a move does not reach the engine
            // without its down.
            if (auto it = fingers_.find(e.tfinger.fingerId); it != fingers_.end()) {
                out.push_back({InputKind::PointerMove, it->second, finger(e.tfinger.x, e.tfinger.y)});
            }
            break;
        case SDL_FINGERUP:
            if (auto it = fingers_.find(e.tfinger.fingerId); it != fingers_.end()) {
                out.push_back({InputKind::PointerUp, it->second, finger(e.tfinger.x, e.tfinger.y)});
                // Frees the id for the next press.
                fingers_.erase(it);
            }
            break;
        case SDL_KEYDOWN:
            // Holding a key counts once: a held F11 would otherwise flip the window back and
            // forth.
            if (e.key.repeat) {
                break;
            }
            if (e.key.keysym.scancode == SDL_SCANCODE_ESCAPE ||
                e.key.keysym.scancode == SDL_SCANCODE_AC_BACK) {
                out.push_back({InputKind::Back, 0, {}});
            } else if (e.key.keysym.scancode == SDL_SCANCODE_F11) {
                ToggleFullScreen();
            } else if (const int key = GameKey(e.key.keysym.sym)) {
                out.push_back({InputKind::Key, 0, {}, key, (e.key.keysym.mod & KMOD_CTRL) != 0});
            }
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    out.push_back({InputKind::Pause, 0, {}});
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                    out.push_back({InputKind::Resume, 0, {}});
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    // Updated before the event goes out, so whoever handles Resize already reads
                    // the new size from ScreenSize.
                    UpdateScreenSize();
                    out.push_back({InputKind::Resize, 0, {}});
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                    // The loop draws only on change; what the system wiped is shown again here.
                    if (!shown_.commands.empty()) {
                        // A whole draw, because comparing the list with itself would find nothing
                        // to repaint.
                        drawer_->Draw(shown_);
                        SDL_RenderPresent(renderer_);
                    }
                    break;
                default:
                    break;
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            out.push_back({InputKind::Pause, 0, {}});
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            out.push_back({InputKind::Resume, 0, {}});
            break;
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            out.push_back({InputKind::Quit, 0, {}});
            break;
        default:
            // The type is known only at run time and cannot be a case label.
            if (e.type == clockSetEvent_) {
                engine::NotifyClockSet();
            }
            break;
    }
}

void SdlPlatform::Present(const engine::DrawList& list) {
    // In software the window surface still holds the last frame: only what changed is drawn
    // again and sent to the screen (the clock's second costs its own few pixels).
    if (software_ && !shown_.commands.empty()) {
        const SDL_Rect drawn = drawer_->DrawChanges(shown_, list);
        // An empty rectangle means that the two lists look the same, and nothing is sent.
        if (drawn.w > 0 && drawn.h > 0) {
            // SDL may still hold the drawing commands in a batch; flushing puts their pixels into
            // the window surface before it is sent.
            SDL_RenderFlush(renderer_);
            SDL_UpdateWindowSurfaceRects(window_, &drawn, 1);
        }
    } else {
        drawer_->Draw(list);
        SDL_RenderPresent(renderer_);
    }
    // Replaced only after drawing, since DrawChanges needs the previous list to compare with.
    shown_ = list;
}

}  // namespace platform
