/*
 * Switches the ad network's worker and the HTTP client to the headless run's timing on
 * construction, and back on destruction.
 */
#include "platform/headless/VirtualAnswers.h"

#include "platform/adnet/AdNetClient.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/http/CurlHttpClient.h"
#include "platform/services/MainLoop.h"

namespace platform {

VirtualAnswers::VirtualAnswers(HeadlessPlatform& platform, CurlHttpClient& http)
    : platform_(platform), http_(http) {
    adnet::AdNetWorker& worker = adnet::AdNetClient::Instance().worker();
    worker.UseClock([&platform] { return platform.Now(); });
    platform.SetAnswers([&worker] { worker.RunDue(); });
    http.WaitForAnswers(true);
    SetWaitForReady(true);
}

// Undoes the constructor in reverse order. The clock hook refers to the platform, so it has to go
// before the platform does.
VirtualAnswers::~VirtualAnswers() {
    SetWaitForReady(false);
    http_.WaitForAnswers(false);
    platform_.SetAnswers({});
    adnet::AdNetClient::Instance().worker().UseClock({});
}

}  // namespace platform
