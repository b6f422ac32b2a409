/*
 * Puts a chain of animations between the steps of showing and closing a view. Load stores the
 * paths, Awake turns them into components, and Show or a close walks the list in a routine that
 * waits out one animation's duration before the next. Without animation the final step follows in
 * the same call, so both ways end in the same after-show, after-close or jump step.
 */
#include "ui/UIDialog.h"

#include <nlohmann/json.hpp>

#include "engine/template/Template.h"
#include "ui/DialogAnimation.h"

namespace ui {

void UIDialog::Load(const nlohmann::json& f) {
    if (const auto it = f.find("anims"); it != f.end() && it->is_array()) {
        for (const auto& entry : *it) {
            // An entry that is no string is kept as an empty one, so later entries keep their
            // index.
            animPaths_.push_back(entry.is_string() ? entry.get<std::string>() : std::string());
        }
    }
}

void UIDialog::Awake() {
    anims.clear();
    for (const std::string& path : animPaths_) {
        anims.push_back(path.empty() ? nullptr : engine::BindComponent<DialogAnimation>(node(), path));
    }
}

void UIDialog::BeginShow() {
    Activate();
    ResetLinks();
    MakeRelationship();
}

void UIDialog::Show(bool playAnim) {
    BeginShow();
    StartBeforeShowTask();
    if (playAnim && !anims.empty()) {
        StartRoutine(PlayShowAnims());
    } else {
        StartAfterShowTask();
    }
}

void UIDialog::Close(bool playAnim) {
    // BeginClose also stops a show routine still running, so it cannot play on beneath the close.
    if (!BeginClose()) {
        return;
    }
    if (playAnim && !anims.empty()) {
        StartRoutine(PlayCloseAnims(false));
    } else {
        DoAfterClose();
    }
}

void UIDialog::CloseToJump(bool playAnim) {
    if (!BeginClose()) {
        return;
    }
    if (playAnim && !anims.empty()) {
        StartRoutine(PlayCloseAnims(true));
    } else {
        DoCloseToJump();
    }
}

engine::Task UIDialog::PlayShowAnims() {
    for (DialogAnimation* anim : anims) {
        if (anim) {
            anim->Play(true);
            co_await engine::WaitSeconds(anim->Duration());
        }
    }
    StartAfterShowTask();
}

engine::Task UIDialog::PlayCloseAnims(bool toJump) {
    for (auto it = anims.rbegin(); it != anims.rend(); ++it) {
        if (*it) {
            (*it)->Play(false);
            co_await engine::WaitSeconds((*it)->Duration());
        }
    }
    if (toJump) {
        DoCloseToJump();
    } else {
        DoAfterClose();
    }
}

}  // namespace ui
