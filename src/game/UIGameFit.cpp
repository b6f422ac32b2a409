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
        const auto keep = [this](engine::Node* n, bool isSlot) {
            if (n) {
                homes_.push_back({n, n->position(), n->scale(), isSlot});
            }
        };
        for (engine::Node* n : playSlotParent) {
            keep(n, true);
        }
        for (engine::Node* n : {deckSlotParent, drawSlotParent, deckSlotParentLeft, drawSlotParentLeft}) {
            keep(n, true);
        }
        for (size_t k = 0; k < winSlotParent.size(); ++k) {
            keep(winSlotParent[k], true);
            keep(winSlotParentLeft[k], true);
        }
        if (engine::Node* buttons = engine::Bind(node(), "Bottom/buttons")) {
            for (const auto& button : buttons->children()) {
                keep(button.get(), false);
            }
        }
    }
    engine::Engine* engine = engine::Engine::Current();
    const engine::Vec2 screen = engine ? engine->platform().ScreenSize() : engine::Vec2{720, 1280};
    const float r = screen.y > 0 ? (screen.x / screen.y) / kReferenceAspect : 1;
    const float s = std::min(r, kMaxSlotSpread);
    const float across = std::min(r, kMaxColumnSpread);
    for (const Home& home : homes_) {
        if (r <= 1) {
            home.node->SetPosition(home.position);
            home.node->SetScale(home.scale);
        } else if (home.isSlot) {
            home.node->SetPosition({across * home.position.x, s * home.position.y});
            home.node->SetScale(home.scale * s);
        } else {
            home.node->SetPosition({r * home.position.x, home.position.y});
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
