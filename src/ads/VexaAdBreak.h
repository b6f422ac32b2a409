#pragma once

#include "ui/VexaFloatDialog.h"

namespace ads {

// The short "advert coming" screen shown over the game just before an interstitial or an
// app-open advert. The ad core shows and hides it; it takes every touch meanwhile.
class VexaAdBreak : public ui::VexaFloatDialog {
public:
    static constexpr const char* kTemplate = "VexaAdBreak";

    void BackKey() override {}
};

}  // namespace ads
