/*
 * Drives the node trees through frames and sleeps between them. RunFrame advances the clocks,
 * reads events, runs component hooks, tasks and tweens in a fixed order, and rebuilds the draw
 * list only if the scene was marked dirty. Scene and persistent roots go through the same passes,
 * scene first. Destroyed nodes are freed at the end of a frame, and Run then waits according to
 * what is still animating, pending or due.
 */
#include "engine/Engine.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <mutex>
#include <utility>

#include "engine/Canvas.h"
#include "engine/Http.h"
#include "engine/Log.h"
#include "engine/Services.h"

namespace engine {
namespace {

// Engines on one thread form a stack through previous_, so they must be destroyed in reverse order
// of creation.
thread_local Engine* gCurrent = nullptr;
// The platform that WakeLoop wakes, for threads other than the loop's.
std::mutex gWakeMutex;
Platform* gWakeTarget = nullptr;
// A frame never advances the clocks of animations by more than this.
constexpr double kMaxDeltaTime = 1.0 / 3.0;

}  // namespace

Engine::Engine(Platform& platform) : platform_(platform), previous_(gCurrent) {
    gCurrent = this;
    {
        std::lock_guard lock(gWakeMutex);
        previousWakeTarget_ = std::exchange(gWakeTarget, &platform_);
    }
    scene_ = std::make_unique<Node>("Scene");
    persistent_ = std::make_unique<Node>("Persistent");
    // Both clocks start from one reading, so the first frame's delta is the time since
    // construction.
    startReal_ = lastReal_ = platform_.Now();
}

Engine::~Engine() {
    // Set before anything is freed, so that code running during teardown can tell. Tasks and
    // tweens stop before the nodes they may refer to go away; the second StopAll catches tasks
    // started while the roots were freed. gCurrent is restored after that, so teardown code still
    // finds this engine.
    tearingDown_ = true;
    scheduler_.StopAll();
    tweens_.KillAll();
    scene_.reset();
    persistent_.reset();
    scheduler_.StopAll();
    gCurrent = previous_;
    std::lock_guard lock(gWakeMutex);
    // A target set by a later engine is left in place.
    if (gWakeTarget == &platform_) {
        gWakeTarget = previousWakeTarget_;
    }
}

void Engine::WakeLoop() {
    // The lock is held during Wake so that a destructor on another thread cannot retire the
    // platform in the middle of the call.
    std::lock_guard lock(gWakeMutex);
    if (gWakeTarget) {
        gWakeTarget->Wake();
    }
}

Engine* Engine::Current() {
    return gCurrent;
}

Node* Engine::CreateLayer(const std::string& name, int sortingOrder, float matchWidthOrHeight) {
    Node* layer = scene_->CreateChild(name);
    auto* canvas = layer->AddComponent<Canvas>();
    canvas->sortingOrder = sortingOrder;
    canvas->matchWidthOrHeight = matchWidthOrHeight;
    // Fitted at once, so the layer has its size before the next frame.
    canvas->Fit(platform_.ScreenSize());
    return layer;
}

void Engine::SetTargetFrameRate(int fps) {
    // At least 1, because Run divides by it.
    targetFrameRate_ = std::max(1, fps);
}

std::vector<Node*> Engine::Layers() const {
    std::vector<std::pair<int, Node*>> layers;
    for (Node* root : {scene_.get(), persistent_.get()}) {
        for (const auto& child : root->children()) {
            if (auto* c = child->GetComponent<Canvas>(); c && !child->IsDestroyed()) {
                layers.emplace_back(c->sortingOrder, child.get());
            }
        }
    }
    // Stability matters for equal orders: scene layers stay before persistent ones, and siblings
    // keep their child order. Scene orders 5 and 0 with a persistent 0 give scene 0, persistent 0,
    // scene 5.
    std::stable_sort(layers.begin(), layers.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Node*> out;
    for (auto& [order, node] : layers) {
        out.push_back(node);
    }
    return out;
}

void Engine::Dispatch(const InputEvent& e) {
    switch (e.kind) {
        case InputKind::Back:
            if (onBackKey) {
                onBackKey();
            }
            break;
        case InputKind::Key:
            if (onKey) {
                onKey(e.key, e.ctrl);
            }
            break;
        case InputKind::Pause:
        case InputKind::Resume: {
            const bool pause = e.kind == InputKind::Pause;
            // Repeated pause or resume events are swallowed, so components hear only real changes.
            if (pause != paused_) {
                paused_ = pause;
                SendPause(*scene_, pause);
                SendPause(*persistent_, pause);
            }
            break;
        }
        case InputKind::Quit:
            quit_ = true;
            break;
        case InputKind::Resize:
            MarkSceneDirty();
            break;
        default:
            // The layers are collected anew for each event, since handling an earlier one may have
            // changed the tree.
            input_.Handle(e, Layers());
            break;
    }
}

// Unlike the update walk, this one also reaches components that are not enabled; inactive subtrees
// are skipped whole.
void Engine::SendPause(Node& node, bool paused) {
    if (!node.activeSelf() || node.IsDestroyed()) {
        return;
    }
    for (size_t i = 0; i < node.components().size(); ++i) {
        node.components()[i]->OnApplicationPause(paused);
    }
    for (size_t i = 0; i < node.children().size(); ++i) {
        SendPause(*node.children()[i], paused);
    }
}

void Engine::UpdateComponents(Node& node, bool late) {
    if (!node.activeSelf() || node.IsDestroyed()) {
        return;
    }
    // Indices, not iterators: a hook may add components or children.
    for (size_t i = 0; i < node.components().size(); ++i) {
        Component* c = node.components()[i].get();
        if (!c->enabled) {
            continue;
        }
        if (!late) {
            if (!c->started()) {
                // Marked before the call, so started() is already true inside Start.
                c->MarkStarted();
                c->Start();
            }
            // A component that has not been started gets no LateUpdate, so one added after the
            // update walk has passed waits for the next frame.
            c->Update();
        } else if (c->started()) {
            c->LateUpdate();
        }
        // A hook may destroy its own node; the node's remaining components and children are then
        // left out.
        if (node.IsDestroyed()) {
            return;
        }
    }
    for (size_t i = 0; i < node.children().size(); ++i) {
        UpdateComponents(*node.children()[i], late);
    }
}

void Engine::RunFrame() {
    const double now = platform_.Now();
    // A clock that steps back counts as no time passed.
    double realDelta = std::max(0.0, now - lastReal_);
    lastReal_ = now;
    // While something animates, one long frame must not make animations jump; after an idle
    // sleep the whole gap counts, so that timed waits fall due on time.
    const double delta = wasAnimating_ ? std::min(realDelta, kMaxDeltaTime) : realDelta;
    ++time_.frameCount;
    time_.unscaledDeltaTime = realDelta;
    time_.unscaledTime = now - startReal_;
    // After a 0.5 s frame during an animation, a time scale of 2 gives about 0.667 here, while
    // unscaledDeltaTime stays 0.5.
    time_.deltaTime = delta * time_.timeScale;
    time_.time += time_.deltaTime;
    // Cleared before any hook runs, so a request made during this frame leads to another one.
    frameRequested_ = false;

    scheduler_.BeginFrame(time_.frameCount, time_.time, time_.unscaledTime, time_.timeScale);
    tweens_.SetFrame(time_.frameCount);

    // A window learns of its new size among its events: they are read before the layers are
    // fitted, so that this frame lays out and draws at the size it is shown at.
    events_.clear();
    platform_.PollEvents(events_);
    const Vec2 screen = platform_.ScreenSize();
    if (!(screen == lastScreen_)) {
        lastScreen_ = screen;
        MarkSceneDirty();
    }
    for (Node* layer : Layers()) {
        layer->GetComponent<Canvas>()->Fit(screen);
    }
    for (const auto& e : events_) {
        Dispatch(e);
    }
    if (HttpClient* http = GetServices().http) {
        http->Poll();
    }

    // Both trees finish Update before either gets LateUpdate, so late hooks see the results of all
    // updates.
    UpdateComponents(*scene_, false);
    UpdateComponents(*persistent_, false);
    scheduler_.RunPhase(TaskPhase::AfterUpdate);
    UpdateComponents(*scene_, true);
    UpdateComponents(*persistent_, true);
    scheduler_.RunPhase(TaskPhase::Late);
    // Tweens step after the hooks and before drawing, so their new values show in this same frame.
    tweens_.Update(time_.frameCount, time_.deltaTime, time_.unscaledDeltaTime);
    wasAnimating_ = tweens_.HasActive();
    if (ConsumeSceneDirty()) {
        Render();
    }
    scheduler_.RunPhase(TaskPhase::EndOfFrame);
    if (destroyedPending_) {
        // Cleared before collecting, so a destruction noted during the sweep is kept for the next
        // frame.
        destroyedPending_ = false;
        scene_->CollectDestroyed();
        persistent_->CollectDestroyed();
    }
}

void Engine::Render() {
    drawList_.commands.clear();
    drawList_.screenSize = platform_.ScreenSize();
    DrawContext ctx(drawList_, platform_.Text());
    for (Node* layer : Layers()) {
        if (layer->activeInHierarchy()) {
            ctx.alpha = 1;
            ctx.clipped = false;
            DrawNode(*layer, ctx, layer->LocalToScreen(), layer->Size());
        }
    }
    platform_.Present(drawList_);
    ++framesDrawn_;
}

// Draws a node before its children, so children cover it. Alpha and clip are put back at the end,
// which confines a fade or a clip set by a component's Draw to this subtree.
void Engine::DrawNode(const Node& node, DrawContext& ctx, const Affine& toScreen, Vec2 size) {
    if (!node.activeSelf() || node.IsDestroyed()) {
        return;
    }
    const float savedAlpha = ctx.alpha;
    const bool savedClipped = ctx.clipped;
    const Rect savedClip = ctx.clip;
    if (const auto* group = node.GetComponent<CanvasGroup>()) {
        ctx.alpha *= group->alpha;
    }
    // Groups multiply: 0.5 inside 0.5 draws at 0.25, and a group at 0 skips its whole subtree.
    if (ctx.alpha > 0) {
        ctx.matrix = toScreen;
        for (const auto& c : node.components()) {
            if (c->enabled) {
                c->Draw(ctx);
            }
        }
        // Transforms go down the tree with the walk instead of being rebuilt from the root.
        const Rect rect = node.RectOfSize(size);
        for (const auto& child : node.children()) {
            const Vec2 childSize = child->SizeIn(size);
            DrawNode(*child, ctx, toScreen * child->LocalInParent(rect), childSize);
        }
    }
    ctx.alpha = savedAlpha;
    ctx.clipped = savedClipped;
    ctx.clip = savedClip;
}

double Engine::SecondsUntilNextFrame() const {
    // A pointer held still needs no frames: its next move or release is an event that wakes
    // the loop.
    if (frameRequested_ || tweens_.HasActive()) {
        return 0;
    }
    // Finished downloads are picked up by polling; a few times a second is plenty.
    constexpr double kHttpPollSeconds = 0.05;
    const HttpClient* http = GetServices().http;
    // With a request pending, a task due in 3 s still gives 0.05, and one due in 0.02 s gives
    // 0.02.
    const double httpDue = http && http->Pending() > 0 ? kHttpPollSeconds : scheduler_.SecondsUntilDue();
    return std::min(httpDue, scheduler_.SecondsUntilDue());
}

void Engine::Run() {
    const double frameInterval = 1.0 / targetFrameRate_;
    while (!quit_) {
        const double frameStart = platform_.Now();
        RunFrame();
        // Leaves without waiting when the frame itself asked to quit.
        if (quit_) {
            break;
        }
        const double until = SecondsUntilNextFrame();
        const double spent = platform_.Now() - frameStart;
        // The longer wait wins, which caps the frame rate. At 60 fps a 5 ms frame waits about 11.7
        // ms while animating; if the next task is 2 s away, it waits 2 s.
        platform_.Wait(std::max(until, frameInterval - spent));
    }
}

}  // namespace engine
