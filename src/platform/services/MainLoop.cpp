#include "platform/services/MainLoop.h"

#include "engine/Engine.h"
#include "engine/Http.h"
#include "engine/Services.h"
#include "engine/Task.h"

namespace platform {
namespace {

engine::Task NextFrameThen(std::function<void()> work) {
    co_await engine::NextFrame();
    work();
}

engine::Task PollLoop(std::function<bool()> finished) {
    while (!finished()) {
        if (engine::HttpClient* http = engine::GetServices().http) {
            http->Poll();
        }
        co_await engine::NextFrame();
    }
}

}  // namespace

void RunNextFrame(std::function<void()> work) {
    if (engine::Engine* running = engine::Engine::Current()) {
        running->scheduler().Start(NextFrameThen(std::move(work)));
    } else {
        work();
    }
}

void PollHttpUntil(std::function<bool()> finished) {
    if (engine::Engine* running = engine::Engine::Current()) {
        running->scheduler().Start(PollLoop(std::move(finished)));
    }
}

}  // namespace platform
