#pragma once

#include <functional>

namespace platform {

// Runs `work` on the next frame of the running engine, as a service's asynchronous answer would
// arrive; with no engine running it runs at once.
void RunNextFrame(std::function<void()> work);

// Runs `work` at the end of the running engine's frame (of the next one when called between
// frames), after everything the frame does; with no engine running on this thread, at once.
void RunAtEndOfFrame(std::function<void()> work);

// Calls the process HTTP client's Poll every frame until `finished` answers true, so that a
// service's request completes even when nothing else polls the client. Without a running
// engine the caller polls.
void PollHttpUntil(std::function<bool()> finished);

// Runs `work` on the first frame at which `ready` answers true, as the answer of work done on
// another thread; with no engine running it waits for `ready` and runs at once.
void RunWhenReady(std::function<bool()> ready, std::function<void()> work);

// While set, RunWhenReady waits for `ready` on the frame that first asks it instead of asking
// again each frame, so that the work runs on the same frame however long the other thread takes:
// a headless run that must repeat.
void SetWaitForReady(bool wait);

}  // namespace platform
