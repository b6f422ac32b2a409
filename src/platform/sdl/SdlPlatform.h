#pragma once

#include <SDL.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Platform.h"
#include "platform/sdl/ClockWatch.h"
#include "platform/sdl/Fonts.h"
#include "platform/sdl/QuitSignals.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/WindowGoneWatch.h"

namespace platform {

struct WindowOptions {
    engine::Vec2 size{540, 960};
    std::string title = "Klondike Solitaire";
    // Screen pixels, x/y from the top-left; the whole window when absent.
    std::optional<engine::Rect> safeArea;
    // The window cannot be made smaller than this.
    engine::Vec2 minimumSize{320, 480};
};

// The desktop (and later Android) platform: a resizable portrait window drawn on the GPU, or in
// software where there is none (see RendererChoice.h). The loop paces itself, so vsync is off; while idle the
// process sleeps in SDL_WaitEventTimeout until the next event or due time.
class SdlPlatform : public engine::Platform {
public:
    // Null, with the reason in `error`, when there is no display or no window can be made.
    static std::unique_ptr<SdlPlatform> Create(const WindowOptions& options, std::string& error);
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    double Now() override;
    void PollEvents(std::vector<engine::InputEvent>& out) override;
    void Wait(double seconds) override;
    engine::Vec2 ScreenSize() const override { return screen_; }
    engine::Rect SafeArea() const override;
    void Present(const engine::DrawList& list) override;
    engine::TextMeasurer& Text() override { return measurer_; }
    void SendToBack() override;
    void Wake() override;
    // Between the window and the whole screen (F11).
    void ToggleFullScreen();
    // The engine's key code of a key (a letter, ' ' or '\b'), or 0 for keys the game ignores.
    static int GameKey(SDL_Keycode sym);

    SDL_Window* window() const { return window_; }
    // An event handed out by the next PollEvents as if the system had sent it (the demo player).
    void Queue(const engine::InputEvent& e) { queued_.push_back(e); }

private:
    SdlPlatform(SDL_Window* window, SDL_Renderer* renderer, const WindowOptions& options);
    void Translate(const SDL_Event& e, std::vector<engine::InputEvent>& out);
    // The lowest pointer id not held by another finger.
    int PressFinger(SDL_FingerID finger);
    void UpdateScreenSize();

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    std::unique_ptr<SdlRenderer> drawer_;
    TtfTextMeasurer measurer_;
    std::optional<engine::Rect> safeAreaOverride_;
    engine::Vec2 screen_;
    // An event taken by Wait, handed out first by the next PollEvents.
    std::optional<SDL_Event> waited_;
    // The last frame, drawn again when the window's content is lost.
    engine::DrawList shown_;
    // Drawing into the window surface, which keeps the last frame between presents.
    bool software_ = false;
    // Touch fingers get pointer ids from 1 up; the mouse is pointer 0.
    std::map<SDL_FingerID, int> fingers_;
    bool mouseDown_ = false;
    std::vector<engine::InputEvent> queued_;
    // The event by which the watch of the wall clock tells the loop that the clock was set.
    Uint32 clockSetEvent_;
    // The event that only ends a wait.
    Uint32 wakeEvent_;
    std::unique_ptr<ClockWatch> clockWatch_;
    std::unique_ptr<QuitSignals> quitSignals_;
    std::unique_ptr<WindowGoneWatch> windowGone_;
};

}  // namespace platform
