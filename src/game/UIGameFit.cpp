#include <algorithm>

#include "engine/Engine.h"
#include "engine/template/Template.h"
#include "game/UIGame.h"

// Fitting the table to the screen's shape, at creation and after every resize.
namespace game {
namespace {
constexpr float kReferenceAspect = 0.5625f;
constexpr float kMaxSlotSpread = 1.2f;
// Piles move apart with the width only this far: on a landscape window the columns would
// otherwise reach the screen's edges with wide gaps between cards that cannot grow as much.
constexpr float kMaxColumnSpread = 1.4f;
}  // namespace

void UIGame::PlacePileAnchors() {
    if (homes_.empty()) {
        const auto keep = [this](engine::Node* n, HomeKind kind) {
            if (n) {
                homes_.push_back({n, n->position(), n->scale(), n->sizeDelta(), kind});
            }
        };
        for (engine::Node* n : playSlotParent) {
            keep(n, HomeKind::slot);
        }
        for (engine::Node* n : {deckSlotParent, drawSlotParent, deckSlotParentLeft, drawSlotParentLeft}) {
            keep(n, HomeKind::slot);
        }
        for (size_t k = 0; k < winSlotParent.size(); ++k) {
            keep(winSlotParent[k], HomeKind::slot);
            keep(winSlotParentLeft[k], HomeKind::slot);
        }
        if (engine::Node* buttons = engine::Bind(node(), "Bottom/buttons")) {
            for (const auto& button : buttons->children()) {
                keep(button.get(), HomeKind::button);
            }
        }
        keep(engine::Bind(node(), "Top"), HomeKind::topBar);
        keep(engine::Bind(node(), "tableParent/tableTop"), HomeKind::tableTop);
    }
    engine::Engine* engine = engine::Engine::Current();
    const engine::Vec2 screen = engine ? engine->platform().ScreenSize() : engine::Vec2{720, 1280};
    const float r = screen.y > 0 ? (screen.x / screen.y) / kReferenceAspect : 1;
    const float s = std::min(r, kMaxSlotSpread);
    const float across = std::min(r, kMaxColumnSpread);
    // The top bar and the buttons grow with the cards: their texts would otherwise stay at the
    // portrait size in plates and cells that have far more room across.
    for (const Home& home : homes_) {
        home.node->SetSizeDelta(home.size);
        if (r <= 1) {
            home.node->SetPosition(home.position);
            home.node->SetScale(home.scale);
            continue;
        }
        switch (home.kind) {
            case HomeKind::slot:
                home.node->SetPosition({across * home.position.x, s * home.position.y});
                home.node->SetScale(home.scale * s);
                break;
            case HomeKind::button:
                home.node->SetPosition({r * home.position.x, home.position.y});
                home.node->SetScale(home.scale * s);
                break;
            case HomeKind::topBar:
                // Narrower by the same factor, so that scaled it spans the screen again.
                home.node->SetSizeDelta(
                    {home.size.x - home.node->parent()->Size().x * (1 - 1 / s), home.size.y});
                home.node->SetScale(home.scale * s);
                break;
            case HomeKind::tableTop:
                home.node->SetPosition({home.position.x, s * home.position.y});
                break;
        }
    }
}

void UIGame::FitScreen() {
    refitPending_ = true;
    if (IsTableAtRest()) {
        ApplyFit();
    }
}

void UIGame::ApplyFit() {
    refitPending_ = false;
    isAdaptive = false;
    AdaptiveScreen();
    PlacePileAnchors();
    const table::LayoutScale layout = GetLayoutScale();
    for (table::UICard* card : solitaireRule.allCards) {
        card->Rate = layout.DragRate();
        card->node()->SetScale({layout.CardScale(), layout.CardScale()});
    }
    for (int uc = 0; uc <= rules::CardAnchor::PLAY_SLOT7_UC; ++uc) {
        rules::UISlot* slot = solitaireRule.GetSlotByUC(uc);
        slot->Init(slot->uc, slot->type);
        slot->SetRefresh();
    }
    solitaireRule.drawSlot->SetRefreshPos();
}

}  // namespace game
