#pragma once

#include "ads/AdAdmob.h"

namespace ads {

// The primary network's item when the network's own mediation is on: it reports
// `mediation_inited` once the client is up, which lets the core issue the first requests.
class AdAdmobM : public AdAdmob {
public:
    std::string ToString() const override { return "admobm"; }
    bool IsMediationClass() const override { return true; }

protected:
    void OnInitComplete(const platform::adnet::InitializationStatus& status) override;
};

}  // namespace ads
