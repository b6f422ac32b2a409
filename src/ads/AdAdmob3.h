#pragma once

#include "ads/AdAdmob.h"

namespace ads {

// The primary network's item under a third name, for a third set of ad units and priorities.
class AdAdmob3 : public AdAdmob {
public:
    std::string ToString() const override { return "admob3"; }
};

}  // namespace ads
