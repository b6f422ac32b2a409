/*
 * Turns the network client's requests into prefab views on one canvas layer. Full-screen views are
 * handed their callbacks and then run on their own, while banners are remembered by id so that
 * they can be replaced or removed. The layer is kept as a node reference and looked up on each
 * request, so it can be missing or changed between two adverts.
 */
#include "ads/TestAdPresenter.h"

#include "ads/TestAdBanner.h"
#include "ads/TestAdFullScreen.h"
#include "engine/Log.h"
#include "engine/template/ComponentFactory.h"
#include "engine/template/Template.h"
#include "platform/adnet/AdNetClient.h"

namespace ads {
namespace {

// The static local makes registration happen once, however many presenters are built. The
// constructor calls this, so the types are known before the presenter instantiates a prefab.
void RegisterViews() {
    static const bool registered = [] {
        engine::RegisterComponent<TestAdFullScreen>("TestAdFullScreen");
        engine::RegisterComponent<TestAdBanner>("TestAdBanner");
        return true;
    }();
    (void)registered;
}

}  // namespace

TestAdPresenter::TestAdPresenter(engine::Node* layer) {
    RegisterViews();
    SetLayer(layer);
}

void TestAdPresenter::SetLayer(engine::Node* layer) {
    // Only later adverts use the new layer; banners already shown are not moved. A null layer
    // empties the reference.
    layer_ = layer ? layer->GetRef() : engine::Node::Ref();
}

bool TestAdPresenter::PresentFullScreen(const platform::adnet::FullScreenPresentation& ad,
                                        platform::adnet::PresentationCallbacks callbacks) {
    engine::Node* layer = layer_.get();
    if (!layer) {
        engine::LogWarning("AdNet: no ad canvas to show a full-screen advert on");
        return false;
    }
    engine::Node* view = engine::Instantiate("Prefabs/TestAdFullScreen", layer);
    auto* screen = view ? view->GetComponent<TestAdFullScreen>() : nullptr;
    // A prefab that lacks the component is destroyed, so no view without callbacks stays on the
    // canvas. The false result tells the caller that nothing was presented.
    if (!screen) {
        if (view) {
            view->Destroy();
        }
        return false;
    }
    view->SetAsLastSibling();
    screen->Setup(ad, std::move(callbacks));
    return true;
}

void TestAdPresenter::PresentBanner(int bannerId, const platform::adnet::BannerPresentation& banner,
                                    std::function<void()> clicked) {
    // Runs before the layer is checked, so the old banner with this id goes even when the new one
    // cannot be shown.
    RemoveBanner(bannerId);
    engine::Node* layer = layer_.get();
    if (!layer) {
        return;
    }
    engine::Node* view = engine::Instantiate("Prefabs/TestAdBanner", layer);
    auto* strip = view ? view->GetComponent<TestAdBanner>() : nullptr;
    if (!strip) {
        if (view) {
            view->Destroy();
        }
        return;
    }
    // Full-screen adverts stay above a banner that appears while they are shown.
    view->SetAsFirstSibling();
    strip->Setup(banner, std::move(clicked));
    banners_[bannerId] = view->GetRef();
}

void TestAdPresenter::RemoveBanner(int bannerId) {
    const auto found = banners_.find(bannerId);
    if (found == banners_.end()) {
        return;
    }
    // The view may already be gone while its entry remains; the entry is erased in both cases.
    if (engine::Node* view = found->second.get()) {
        view->Destroy();
    }
    banners_.erase(found);
}

void InstallTestAdPresenter(engine::Node* layer) {
    platform::adnet::AdNetClient& client = platform::adnet::AdNetClient::Instance();
    // The cast gives null both for no presenter and for one of another type, and a new one is then
    // installed. Reusing the current one keeps its banner map, so banners shown earlier can still
    // be removed by id.
    if (auto* current = dynamic_cast<TestAdPresenter*>(client.presenter())) {
        current->SetLayer(layer);
        return;
    }
    client.SetPresenter(std::make_shared<TestAdPresenter>(layer));
}

}  // namespace ads
