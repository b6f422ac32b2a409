/*
 * Runs a dialog that sets a campaign picture beside the choice to stay or leave. Show picks the
 * picture from adUnit and isPortrait, so both must be set before it is called. The content under
 * uiChild is switched off first and comes back only through the picture callback.
 */
#include "ads/SelfAdQuitDialog.h"

#include "ads/LocalPicture.h"
#include "analytics/AnalyticsManager.h"
#include "analytics/EventDefine.h"
#include "engine/template/Template.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/RawImage.h"
#include "platform/services/url/UrlOpener.h"
#include "util/Utils.h"
#include "util/VexaLog.h"

namespace ads {

void SelfAdQuitDialog::Awake() {
    UIFloatDialog::Awake();
    boxRectTrans = engine::Bind(node(), "boxRectTrans");
    uiAdImage = engine::BindComponent<engine::RawImage>(node(), "uiAdImage");
    uiCloseBtn = engine::BindComponent<engine::Button>(node(), "uiCloseBtn");
    uiMoreBtn = engine::BindComponent<engine::Button>(node(), "uiMoreBtn");
    uiExitBtn = engine::BindComponent<engine::Button>(node(), "uiExitBtn");
    uiAdImg = engine::BindComponent<engine::Button>(node(), "uiAdImg");
    uiChild = engine::Bind(node(), "uiChild");
    inset_.Capture(boxRectTrans);
    SetBtnOnClick(uiCloseBtn, [this] { Close(true); });
    SetBtnOnClick(uiMoreBtn, [this] { Close(true); });
    SetBtnOnClick(uiExitBtn, [this] { Exit(); });
    SetBtnOnClick(uiAdImg, [this] { OnAdClick(); });
}

void SelfAdQuitDialog::Show(bool playAnim) {
    inset_.Apply();
    // Hidden before the base class shows the dialog, otherwise content left active by an earlier
    // showing would appear with the old picture.
    if (uiChild) {
        uiChild->SetActive(false);
    }
    UIFloatDialog::Show(playAnim);
    // Without a campaign the path is an empty string and the request is still made.
    const std::string picture = adUnit ? adUnit->GetInterstitial(isPortrait) : std::string();
    engine::Node::Ref child = uiChild ? uiChild->GetRef() : engine::Node::Ref();
    SetLocalPicture(uiAdImage, picture, [child] {
        if (child) {
            child->SetActive(true);
        }
    });
}

void SelfAdQuitDialog::OnAdClick() {
    // A second tap while the dialog closes neither reports the click nor opens the url again.
    if (!adUnit || IsClosing()) {
        return;
    }
    analytics::AnalyticsManager::Instance()->OnAdRecommendEvent(analytics::EventDefine::AD_RECOMMEND_QUIT,
                                                                adUnit->id);
    util::VexaLog::Debug("OnAdClick : " + adUnit->url);
    platform::UrlOpener::Open(adUnit->url);
    Close(true);
}

void SelfAdQuitDialog::Exit() {
    // Closing starts first, so the dialog is already on its way out when the app goes to the
    // background.
    Close(true);
    util::Utils::SentToBack();
}

}  // namespace ads
