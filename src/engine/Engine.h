#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/DrawList.h"
#include "engine/InputRouter.h"
#include "engine/MessageBus.h"
#include "engine/Node.h"
#include "engine/Platform.h"
#include "engine/Scheduler.h"
#include "engine/Tween.h"

namespace engine {

// Clocks of the current frame.
struct FrameTime {
    long frameCount = 0;
    double time = 0;          // scaled seconds since start
    double deltaTime = 0;     // scaled seconds of this frame
    double unscaledTime = 0;  // real seconds since start
    double unscaledDeltaTime = 0;
    double timeScale = 1;
};

// The frame loop. One frame: platform events, input routing, Update, tasks after update,
// LateUpdate, late tasks, tweens, drawing (only when something changed), end-of-frame tasks.
// Finished HTTP requests are delivered right after the platform events.
// The loop does not spin: when nothing animates and no task is due it sleeps until the next
// event or due time.
class Engine {
public:
    explicit Engine(Platform& platform);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of this thread's loop (the most recently created one still alive).
    static Engine* Current();
    // From any thread: has the loop of the most recently created engine run a frame soon, so
    // that work handed to it from other threads is picked up while it would otherwise sleep.
    static void WakeLoop();

    Platform& platform() { return platform_; }
    Scheduler& scheduler() { return scheduler_; }
    TweenManager& tweens() { return tweens_; }
    InputRouter& input() { return input_; }
    MessageBus& bus() { return bus_; }
    const FrameTime& time() const { return time_; }

    // Nodes destroyed with the scene, and nodes that live until the program ends.
    Node& scene() { return *scene_; }
    Node& persistent() { return *persistent_; }
    // A new layer (canvas) under the scene root.
    Node* CreateLayer(const std::string& name, int sortingOrder, float matchWidthOrHeight = 0);

    void SetTimeScale(double scale) { time_.timeScale = scale; }
    void SetTargetFrameRate(int fps);
    int targetFrameRate() const { return targetFrameRate_; }

    // Runs one frame at the platform's current time.
    void RunFrame();
    // Runs frames until Quit is called or the platform reports a quit.
    void Run();
    void Quit() { quit_ = true; }
    bool quitRequested() const { return quit_; }
    // Seconds until the loop must run the next frame (0 while something animates).
    double SecondsUntilNextFrame() const;
    // Asks for one more frame even if nothing is due.
    void RequestFrame() { frameRequested_ = true; }

    // The back key and the app's pause/resume reach the game through these hooks.
    std::function<void()> onBackKey;
    // Other keys of a keyboard (see InputEvent::key).
    std::function<void(int key, bool ctrl)> onKey;

    // The draw list of the last drawn frame and the number of frames drawn so far.
    const DrawList& lastDrawList() const { return drawList_; }
    long framesDrawn() const { return framesDrawn_; }
    bool paused() const { return paused_; }

    // Layers in drawing order.
    std::vector<Node*> Layers() const;

    void NoteDestroyed() { destroyedPending_ = true; }
    // True while the destructor frees the scene; the roots must not be reached then.
    bool tearingDown() const { return tearingDown_; }

private:
    void Dispatch(const InputEvent& e);
    void UpdateComponents(Node& node, bool late);
    void SendPause(Node& node, bool paused);
    void Render();
    void DrawNode(const Node& node, DrawContext& ctx, const Affine& toScreen, Vec2 size);

    Platform& platform_;
    Engine* previous_;
    Platform* previousWakeTarget_ = nullptr;
    Scheduler scheduler_;
    TweenManager tweens_;
    InputRouter input_;
    MessageBus bus_;
    FrameTime time_;
    std::unique_ptr<Node> scene_;
    std::unique_ptr<Node> persistent_;
    DrawList drawList_;
    std::vector<InputEvent> events_;
    double startReal_ = 0;
    double lastReal_ = 0;
    int targetFrameRate_ = 60;
    long framesDrawn_ = 0;
    Vec2 lastScreen_;
    bool quit_ = false;
    bool tearingDown_ = false;
    bool paused_ = false;
    bool frameRequested_ = true;
    bool destroyedPending_ = false;
    bool wasAnimating_ = false;
};

}  // namespace engine
