/*
 * Links the ad core to the maker's campaigns and shows them in a single reused dialog. Init passes
 * the configured addresses to SelfAd; both ShowInterstitial forms lead to the one that takes a
 * campaign, which finds or creates the dialog, fills it and reports its closing as
 * interstitial_closed. The dialog is held as a raw pointer, so dialogNode_ must be renewed
 * whenever uiInterstitial is, and LiveDialog asked before the pointer is used.
 */
#include "ads/SelfAdWrapper.h"

#include "adconfig/AdConfig.h"
#include "ads/AdSdk.h"
#include "ads/SelfAd.h"
#include "ads/SelfAdInterstitial.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "util/VexaLog.h"

namespace ads {
namespace {

using util::VexaLog::Debug;

// The first self-promotion interstitial below `root`, shown or hidden.
SelfAdInterstitial* FindInterstitial(engine::Node* root) {
    // Searches depth first: a child's own component is tested before its descendants, and a
    // destroyed child is skipped with its whole subtree. The root itself is not tested.
    if (!root) {
        return nullptr;
    }
    for (const auto& child : root->children()) {
        if (child->IsDestroyed()) {
            continue;
        }
        if (auto* dialog = child->GetComponent<SelfAdInterstitial>()) {
            return dialog;
        }
        if (auto* dialog = FindInterstitial(child.get())) {
            return dialog;
        }
    }
    return nullptr;
}

void NotAllowed() {
    Debug("AdSdk.Instance.IsShowSelfAd() : False");
}

}  // namespace

bool IsScreenPortrait() {
    engine::Engine* running = engine::Engine::Current();
    if (!running) {
        return true;
    }
    const engine::Vec2 size = running->platform().ScreenSize();
    // A square screen counts as portrait: 1080 by 1080 gives true, while 1920 wide by 1080 high
    // gives false.
    return size.y >= size.x;
}

void SelfAdWrapper::Init(engine::Node* go, EventCallback callback) {
    AdBase::Init(go, std::move(callback));
    const AdConfig::Options opts = AdConfig::Instance()->GetOpts("own_opts");
    const std::string conf = AdConfig::GetOptAsString(opts, "conf", "");
    const std::string iconUrl = AdConfig::GetOptAsString(opts, "icon_url", "");
    const std::string picUrl = AdConfig::GetOptAsString(opts, "pic_url", "");
    ChangeParent(go);
    engine::Log("AdSdk selfad wrapper Init confUrl: " + conf);
    engine::Log("AdSdk selfad wrapper Init iconUrl: " + iconUrl);
    engine::Log("AdSdk selfad wrapper Init picUrl: " + picUrl);
    selfAd = SelfAd::Instance();
    selfAd->Init(conf, iconUrl, picUrl);
}

void SelfAdWrapper::ChangeParent(engine::Node* go) {
    AdBase::ChangeParent(go);
    // Must be set before FindDialog, which searches below it. A null node empties the reference,
    // and the search then finds no dialog.
    canvasGo = go ? go->GetRef() : engine::Node::Ref();
    FindDialog();
}

void SelfAdWrapper::FindDialog() {
    uiInterstitial = FindInterstitial(canvasGo.get());
    dialogNode_ = uiInterstitial ? uiInterstitial->node()->GetRef() : engine::Node::Ref();
}

SelfAdInterstitial* SelfAdWrapper::LiveDialog() {
    // The node reference is checked because the raw pointer cannot tell that its dialog was
    // destroyed, for instance together with the canvas.
    if (!dialogNode_ || dialogNode_->IsDestroyed()) {
        uiInterstitial = nullptr;
    }
    return uiInterstitial;
}

void SelfAdWrapper::ShowBanner() {
    Debug("SelfAdWrapper ShowBanner");
}

bool SelfAdWrapper::IsInterstitalLoaded() const {
    SelfAd* self = SelfAd::Instance();
    return self && self->InterstitialReady(true);
}

void SelfAdWrapper::ShowInterstitial() {
    Debug("SelfAdWrapper ShowInterstitial");
    if (!AdSdk::Instance()->IsShowSelfAd()) {
        NotAllowed();
        return;
    }
    if (auto campaign = SelfAd::Instance()->GetInterstitial(IsScreenPortrait())) {
        ShowInterstitial(std::move(campaign), "Interstitial");
    }
}

void SelfAdWrapper::ShowInterstitial(std::shared_ptr<const AdCampaign> campaign,
                                     const std::string& tracking) {
    // Checked here as well as in the other form, since this one can be called directly with a
    // chosen campaign.
    if (!AdSdk::Instance()->IsShowSelfAd()) {
        NotAllowed();
        return;
    }
    if (!LiveDialog()) {
        Debug("uiInterstitial == null create one!");
        uiInterstitial =
            SelfAdInterstitial::Create<SelfAdInterstitial>(canvasGo.get(), SelfAdInterstitial::kTemplate);
        dialogNode_ = uiInterstitial ? uiInterstitial->node()->GetRef() : engine::Node::Ref();
    }
    if (!uiInterstitial) {
        return;
    }
    if (!campaign) {
        engine::Log("adUnit == null!!!!");
        return;
    }
    // Orientation and campaign go in before ShowAdInterstitial, which chooses the picture by both.
    // The orientation is read anew on each showing because the dialog is reused.
    uiInterstitial->isPortrait = IsScreenPortrait();
    uiInterstitial->SetCampaign(std::move(campaign), tracking);
    uiInterstitial->Show(true);
    // The dialog stores this callback and may outlive the wrapper. With a weak reference the
    // callback then does nothing, and the dialog does not keep the wrapper alive.
    std::weak_ptr<AdBase> weak = weak_from_this();
    uiInterstitial->ShowAdInterstitial([weak] {
        if (const auto self = weak.lock()) {
            self->SafeCallback(AdEvent::interstitial_closed);
        }
    });
}

std::shared_ptr<const AdCampaign> SelfAdWrapper::UsableCampaign(const std::string& id, bool portrait) {
    SelfAd* self = SelfAd::Instance();
    // Without a SelfAd instance the answer is a null campaign, the same as when there is nothing
    // to show.
    return self ? self->TryGetAdCampaign(id, portrait) : nullptr;
}

std::shared_ptr<const AdCampaign> SelfAdWrapper::InterstitialCampaign(bool portrait) {
    SelfAd* self = SelfAd::Instance();
    return self ? self->GetInterstitial(portrait) : nullptr;
}

}  // namespace ads
