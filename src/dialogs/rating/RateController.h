#pragma once

#include <string>

#include "data/Singleton.h"
#include "dialogs/rating/RateCtrlSaveDate.h"

namespace dialogs {

// Decides after a won game whether to ask for a rating, and remembers that it asked. The
// prompt comes on every "rate_pop"-th ask of the remote group "app_opts" (never for 0 or
// less), and at most once per installation.
class RateController : public data::Singleton<RateController> {
public:
    static constexpr const char* kKey = "RateCtrlSaveDate";
    static constexpr const char* kStorePrefix = "market://details?id=";

    // Reads the record; a missing one gives the defaults, not saved until the first change.
    void Awake() override;

    bool rated() const { return saveData.isRated; }
    // Counts the ask and answers whether the prompt is due now.
    bool IsShowRate();
    // Records the rating; five stars open the store page.
    void Rate(int star, const std::string& iOSAppId);
    void SetRated(bool isRated);
    // Opens this app's store page (the package identifier of the app; none without one).
    void ShowRate(const std::string& appId);
    void Save();

    const RateCtrlSaveDate& data() const { return saveData; }

private:
    RateCtrlSaveDate saveData;
};

}  // namespace dialogs
