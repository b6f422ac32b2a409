/*
 * Marks the client as started, logs the state of each adapter and only then raises
 * mediation_inited, so a handler of that event already finds inited true.
 */
#include "ads/AdAdmobM.h"

#include "analytics/HalberdMsg.h"
#include "util/VexaLog.h"

namespace ads {

void AdAdmobM::OnInitComplete(const platform::adnet::InitializationStatus& status) {
    inited = true;
    for (const auto& [adapter, state] : status) {
        util::VexaLog::IntegrationLog(
            "Init...AdSdk Adapter: " + adapter +
            (state == platform::adnet::AdapterState::Ready ? " is initialized." : " not ready."));
    }
    SafeCallback(AdEvent::mediation_inited);
    analytics::HalberdMsg::SendSdkInitComplete();
}

}  // namespace ads
