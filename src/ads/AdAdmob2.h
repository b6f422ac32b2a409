#pragma once

#include "ads/AdAdmob.h"

namespace ads {

// The primary network's item under a second name, for a second set of ad units and priorities.
class AdAdmob2 : public AdAdmob {
public:
    std::string ToString() const override { return "admob2"; }
};

}  // namespace ads
