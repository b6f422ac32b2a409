/*
 * Spends one wand on a card picked by the rule engine, or shows a short notice when it finds none.
 * The button handler settles the count before anything moves; the tweens then start one another
 * from their completion callbacks, and the rule engine plays the card near the end. The mask goes
 * up once a card is found and comes down on both ways out, with or without the animation.
 */
#include "analytics/SolitaireAnalyics.h"
#include "data/DataGameUser.h"
#include "engine/Log.h"
#include "engine/Tween.h"
#include "engine/widgets/Graphic.h"
#include "game/UIControl.h"
#include "game/UIGame.h"

// The magic wand and its no-move notice.
namespace game {
namespace {

constexpr double kWandFlight = 0.8;
constexpr double kSwingDelay = 0.1;
constexpr double kSwingOut = 0.5;
constexpr double kSwingBack = 0.3;
constexpr float kSwingAngle = -20;
constexpr double kWandLinger = 0.5;

// The notice rises 100 units in 1.5 s. That equals fade-in, hold and fade-out (0.2 + 1.1 + 0.2),
// so the text has faded just as the node is switched off; change these durations together.
constexpr engine::Vec2 kFailStart{0, -230};
constexpr float kFailEndY = -130;
constexpr double kFailFade = 0.2;
constexpr double kFailHold = 1.1;
constexpr double kFailRise = 1.5;

// The target keeps the red, green and blue found at the time of the call, so only alpha moves.
// With a null done nothing follows the fade.
void FadeGraphic(engine::Graphic* graphic, float alpha, double duration, double delay,
                 std::function<void()> done) {
    engine::TweenPtr fade = engine::DoColor(
        graphic->node(), [graphic] { return graphic->color(); },
        [graphic](engine::Color c) { graphic->SetColor(c); },
        engine::Color{graphic->color().r, graphic->color().g, graphic->color().b, alpha}, duration);
    fade->SetDelay(delay);
    if (done) {
        fade->OnComplete(std::move(done));
    }
}

}  // namespace

void UIGame::BtnMagicWand() {
    PauseTimeCountDown();
    if (!isPlayingGame) {
        return;
    }
    data::DataGameUser* user = data::DataGameUser::Instance();
    if (user->GetDataGameUser().magicWand <= 0) {
        analytics::SolitaireAnalyics::Instance()->RVMagicWand("Click");
        if (UIControl::gUIControl) {
            UIControl::gUIControl->ShowTipVideoAddMagicWand(true);
        }
        return;
    }
    // The card is looked up before the wand is spent, so a table that offers none costs the player
    // nothing.
    table::UICard* card = solitaireRule.GetMagicWandCard();
    if (!card) {
        ShowMagicWandFail();
        return;
    }
    if (mMask) {
        mMask->SetActive(true);
    }
    user->UseMagicWand();
    RefreshMagicWandText();
    analytics::SolitaireAnalyics::Instance()->UseMagicWand();
    engine::Log("magic wand animation");
    // Counted per use and reported by CheckAndShowWin when the game is won.
    ++useMagicWandTime;
    // Without the wand node or its child there is nothing to animate: the card is played at once.
    if (!mMagicWand || mMagicWand->children().empty()) {
        solitaireRule.PlayMagicWandAni(card);
        if (mMask) {
            mMask->SetActive(false);
        }
        return;
    }
    mMagicWand->SetActive(true);
    PlayMagicWand(card);
}

// The delays add up along the chain: the flight ends at 0.8 s, the swing out at 1.4 s and the
// swing back at 1.7 s, when the card is played. At 2.2 s the wand is hidden and the mask drops.
void UIGame::PlayMagicWand(table::UICard* card) {
    engine::Node* swing = mMagicWand->children().front().get();
    engine::DoMove(mMagicWand, card->node()->WorldPosition(), kWandFlight)->OnComplete([this, swing, card] {
        engine::DoRotate(swing, kSwingAngle, kSwingOut)
            ->SetDelay(kSwingDelay)
            .OnComplete([this, swing, card] {
                engine::DoRotate(swing, 0, kSwingBack)->OnComplete([this, swing, card] {
                    solitaireRule.PlayMagicWandAni(card);
                    engine::DoDelay(mMagicWand, kWandLinger, [this, swing] {
                        mMagicWand->SetPosition(wandRest_);
                        swing->SetRotation(0);
                        mMagicWand->SetActive(false);
                        if (mMask) {
                            mMask->SetActive(false);
                        }
                    });
                });
            });
    });
}

void UIGame::ShowMagicWandFail() {
    if (isShowingMagicFail || !mMagicWandFail) {
        return;
    }
    // Held until the rise ends, so another click meanwhile does not restart the notice.
    isShowingMagicFail = true;
    std::vector<engine::Graphic*> parts;
    for (const char* name : {"text", "outline"}) {
        if (engine::Node* part = mMagicWandFail->Find(name)) {
            if (auto* graphic = part->GetComponent<engine::Graphic>()) {
                parts.push_back(graphic);
            }
        }
    }
    for (engine::Graphic* graphic : parts) {
        const engine::Color c = graphic->color();
        graphic->SetColor({c.r, c.g, c.b, 0});
        FadeGraphic(graphic, 1, kFailFade, 0,
                    [graphic] { FadeGraphic(graphic, 0, kFailFade, kFailHold, nullptr); });
    }
    mMagicWandFail->SetPosition(kFailStart);
    mMagicWandFail->SetActive(true);
    engine::DoLocalMove(mMagicWandFail, {kFailStart.x, kFailEndY}, kFailRise)->OnComplete([this] {
        mMagicWandFail->SetActive(false);
        isShowingMagicFail = false;
    });
}

}  // namespace game
