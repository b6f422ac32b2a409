/*
 * Slides a main panel with a tween while the listed animations run alongside. Show parks the panel
 * at x -1000 and slides it to 0, Close slides it on to 1000, and the after-show or after-close
 * step waits for the tween held in slide_. Slide and PlaceMainAt first kill a tween in progress,
 * so two never pull at the panel. CloseToJump is inherited and plays the listed animations in
 * reverse, without the slide.
 */
#include "ui/UIMyFloatDialog.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/template/Template.h"
#include "ui/DialogAnimation.h"
#include "util/VexaLog.h"

namespace ui {
namespace {

void ReadEase(const nlohmann::json& f, const char* key, engine::Ease* out) {
    if (const auto it = f.find(key);
        it != f.end() && it->is_string() && !engine::ParseEase(it->get<std::string>(), out)) {
        util::VexaLog::Warning(std::string("UIMyFloatDialog: unknown ") + key + " '" +
                               it->get<std::string>() + "'");
    }
}

}  // namespace

void UIMyFloatDialog::Load(const nlohmann::json& f) {
    UIFloatDialog::Load(f);
    if (const auto it = f.find("mainAniObejct"); it != f.end() && it->is_string()) {
        mainPath_ = it->get<std::string>();
    }
    if (const auto it = f.find("mainAniDuration"); it != f.end() && it->is_number()) {
        mainAniDuration = std::max(0.0, it->get<double>());
    }
    ReadEase(f, "mainAniEaseIn", &mainAniEaseIn);
    ReadEase(f, "mainAniEaseOut", &mainAniEaseOut);
}

void UIMyFloatDialog::Awake() {
    UIFloatDialog::Awake();
    if (!mainPath_.empty()) {
        mainAniObejct = engine::Bind(node(), mainPath_);
    } else {
        util::VexaLog::Warning(node()->name() + " names no sliding panel");
    }
}

void UIMyFloatDialog::Show(bool playAnim) {
    // Parked before BeginShow activates the node, so the panel does not appear in its final place
    // first; this also ends a slide left from an earlier close.
    PlaceMainAt(-kSlideDistance);
    BeginShow();
    StartBeforeShowTask();
    if (playAnim) {
        StartRoutine(SlideIn());
    } else {
        // Shown at once, the panel must stand in its place rather than off screen.
        PlaceMainAt(0);
        StartAfterShowTask();
    }
}

void UIMyFloatDialog::Close(bool playAnim) {
    if (!BeginClose()) {
        return;
    }
    if (playAnim) {
        StartRoutine(SlideOut());
    } else {
        DoAfterClose();
    }
}

engine::Task UIMyFloatDialog::SlideIn() {
    for (DialogAnimation* anim : anims) {
        if (anim) {
            // Nothing waits for these animations: one that lasts longer than the slide is still
            // playing when the after-show step starts.
            anim->Play(true);
        }
    }
    Slide(0, mainAniEaseIn);
    co_await engine::WaitUntil([this] { return !Sliding(); });
    StartAfterShowTask();
}

engine::Task UIMyFloatDialog::SlideOut() {
    for (DialogAnimation* anim : anims) {
        if (anim) {
            anim->Play(false);
        }
    }
    // The panel is not placed first: closed halfway through its slide in, it leaves from where it
    // stands.
    Slide(kSlideDistance, mainAniEaseOut);
    // With no panel bound slide_ stays null, so there is nothing to wait for and the dialog still
    // closes.
    co_await engine::WaitUntil([this] { return !Sliding(); });
    DoAfterClose();
}

bool UIMyFloatDialog::Sliding() const {
    return slide_ && slide_->IsActive();
}

void UIMyFloatDialog::Slide(float x, engine::Ease ease) {
    StopSlide();
    if (mainAniObejct) {
        slide_ = engine::DoLocalMove(mainAniObejct, {x, mainAniObejct->position().y}, mainAniDuration);
        slide_->SetEase(ease);
    }
}

void UIMyFloatDialog::StopSlide() {
    if (slide_) {
        slide_->Kill();
        slide_ = nullptr;
    }
}

void UIMyFloatDialog::PlaceMainAt(float x) {
    StopSlide();
    if (mainAniObejct) {
        mainAniObejct->SetPosition({x, mainAniObejct->position().y});
    }
}

}  // namespace ui
