#pragma once

#include <functional>

namespace platform {

// Runs `work` on the next frame of the running engine, as a service's asynchronous answer would
// arrive; with no engine running it runs at once.
void RunNextFrame(std::function<void()> work);

// Calls the process HTTP client's Poll every frame until `finished` answers true, so that a
// service's request completes even when nothing else polls the client. Without a running
// engine the caller polls.
void PollHttpUntil(std::function<bool()> finished);

}  // namespace platform
