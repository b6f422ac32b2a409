/*
 * Defers work to the running engine's frames by wrapping it in a coroutine that the engine's
 * scheduler runs. Each entry point asks for the current engine first. Without one, the Run
 * functions do their work before returning, and PollHttpUntil does nothing.
 */
#include "platform/services/MainLoop.h"

#include "engine/Engine.h"
#include "engine/Http.h"
#include "engine/Services.h"
#include "engine/Task.h"

#include <atomic>
#include <thread>

namespace platform {
namespace {

std::atomic<bool> waitForReady{false};

// The callable is taken by value, so it lives in the coroutine's own frame after the caller has
// returned. A reference would dangle by the time the work runs.
engine::Task NextFrameThen(std::function<void()> work) {
    co_await engine::NextFrame();
    work();
}

engine::Task EndOfFrameThen(std::function<void()> work) {
    co_await engine::EndOfFrame();
    work();
}

engine::Task PollLoop(std::function<bool()> finished) {
    // Asked before each poll, so a request that is already finished costs no poll.
    while (!finished()) {
        // Looked up anew each frame, so the loop copes with a client that is missing or replaced
        // while it waits.
        if (engine::HttpClient* http = engine::GetServices().http) {
            http->Poll();
        }
        co_await engine::NextFrame();
    }
}

engine::Task WaitThen(std::function<bool()> ready, std::function<void()> work) {
    while (!ready()) {
        // Yielding here holds up the whole frame, so `ready` has to be made true by another
        // thread. If it depended on a later frame, the loop would never end.
        if (waitForReady) {
            std::this_thread::yield();
        } else {
            co_await engine::NextFrame();
        }
    }
    work();
}

}  // namespace

void RunNextFrame(std::function<void()> work) {
    if (engine::Engine* running = engine::Engine::Current()) {
        running->scheduler().Start(NextFrameThen(std::move(work)));
    } else {
        work();
    }
}

void RunAtEndOfFrame(std::function<void()> work) {
    if (engine::Engine* running = engine::Engine::Current()) {
        running->scheduler().Start(EndOfFrameThen(std::move(work)));
    } else {
        work();
    }
}

void RunWhenReady(std::function<bool()> ready, std::function<void()> work) {
    if (engine::Engine* running = engine::Engine::Current()) {
        running->scheduler().Start(WaitThen(std::move(ready), std::move(work)));
        return;
    }
    // Blocks the calling thread in the same way, whatever SetWaitForReady was given.
    while (!ready()) {
        std::this_thread::yield();
    }
    work();
}

void SetWaitForReady(bool wait) {
    waitForReady = wait;
}

void PollHttpUntil(std::function<bool()> finished) {
    if (engine::Engine* running = engine::Engine::Current()) {
        running->scheduler().Start(PollLoop(std::move(finished)));
    }
}

}  // namespace platform
