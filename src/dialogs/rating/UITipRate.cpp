/*
 * Runs the star prompt by choosing the callback that follows its closing. Load collects the
 * element paths, Awake binds them and Init attaches the listeners, so Load has to come before
 * Awake. BeforeShow sets the plain step to the win dialog, and StarMark replaces it with one that
 * records the rating first.
 */
#include "dialogs/rating/UITipRate.h"

#include <nlohmann/json.hpp>

#include "dialogs/DialogHost.h"
#include "dialogs/rating/RateController.h"
#include "engine/Log.h"
#include "engine/template/Template.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Toggle.h"

namespace dialogs {
namespace {

void ShowWin() {
    Host().ShowDialog("UITipWin", true);
}

}  // namespace

void UITipRate::Load(const nlohmann::json& fields) {
    UIFloatDialog::Load(fields);
    if (const auto it = fields.find("mStars"); it != fields.end() && it->is_array()) {
        for (const auto& entry : *it) {
            if (entry.is_string()) {
                starPaths_.push_back(entry.get<std::string>());
            }
        }
    }
    closePath_ = fields.value("closeButton", closePath_);
}

void UITipRate::Awake() {
    UIFloatDialog::Awake();
    for (const std::string& path : starPaths_) {
        if (auto* star = engine::BindComponent<engine::Toggle>(node(), path)) {
            mStars.push_back(star);
        }
    }
    if (!closePath_.empty()) {
        if (auto* close = engine::BindComponent<engine::Button>(node(), closePath_)) {
            close->AddListener([this] { CloseDialog(); });
        }
    }
    Init();
}

void UITipRate::Init() {
    // Both Awake and BeforeShow call this; the flag keeps the listeners from being added twice.
    // With any count but five nothing is attached, and a later call tries again.
    if (init || mStars.size() != kStarCount) {
        return;
    }
    for (int k = 1; k <= kStarCount; ++k) {
        mStars[k - 1]->AddListener([this, k](bool ison) { OnStar(k, ison); });
    }
    init = true;
}

void UITipRate::BeforeShow() {
    Init();
    for (engine::Toggle* star : mStars) {
        star->SetIsOn(false, false);
    }
    afterCloseCallback = ShowWin;
    RateController::Instance()->SetRated(true);
}

void UITipRate::OnStar(int num, bool ison) {
    // A second star while the prompt slides away would replace the rating being recorded.
    if (ison && !IsClosing()) {
        StarMark(num);
    }
}

void UITipRate::StarMark(int num) {
    engine::Log("Starnum: " + std::to_string(num));
    // The stars up to the chosen one light up while the prompt slides away.
    for (int k = 0; k < static_cast<int>(mStars.size()); ++k) {
        // For num 3, indices 0 to 2 light up and 3 and 4 go dark.
        mStars[k]->SetIsOn(k < num, false);
    }
    // Set before Close so that it is in place when the closing ends; num is captured by value
    // because the callback outlives this call.
    afterCloseCallback = [num] {
        RateController::Instance()->Rate(num, "");
        ShowWin();
    };
    Close(true);
}

void UITipRate::CloseDialog() {
    Close(true);
    if (onClickCallback) {
        onClickCallback();
    }
}

}  // namespace dialogs
