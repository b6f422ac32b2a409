/*
 * Looks up the quit dialog's two buttons when it awakes and ties each click to its handler. Both
 * handlers close the dialog first; exit then also calls SentToBack.
 */
#include "ads/VexaQuitWindow.h"

#include "engine/template/Template.h"
#include "engine/widgets/Button.h"
#include "util/Utils.h"

namespace ads {

void VexaQuitWindow::Awake() {
    UIFloatDialog::Awake();
    mBtnExit = engine::BindComponent<engine::Button>(node(), "mBtnExit");
    mBtnCancel = engine::BindComponent<engine::Button>(node(), "mBtnCancel");
    SetBtnOnClick(mBtnExit, [this] { Exit(); });
    SetBtnOnClick(mBtnCancel, [this] { Cancel(); });
}

void VexaQuitWindow::Exit() {
    Close(true);
    util::Utils::SentToBack();
}

void VexaQuitWindow::Cancel() {
    Close(true);
}

}  // namespace ads
