/*
 * Builds a card's node tree, dresses it in the current theme, animates it and passes touches on to
 * the pile in parentSlot. Create comes first and leaves the card off screen; SetData then sets the
 * identity and both skins, and the owner places the card with SetPosition or Move. Flights move
 * the root node, shakes move mAniShake inside it and turns scale the two side holders, so the
 * three kinds of motion don't overwrite each other. The flip field holds the side the card is to
 * end on, even while a turn is still running.
 */
#include "table/UICard.h"

#include <cmath>

#include "cardrules/KlondikeRules.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/template/ComponentFactory.h"
#include "engine/template/Template.h"
#include "engine/widgets/Image.h"
#include "settings/DataSetting.h"
#include "table/CardTheme.h"
#include "table/Durations.h"
#include "table/Layout.h"

namespace table {
namespace {

engine::Vec2 Rounded(engine::Vec2 p) {
    return {std::round(p.x), std::round(p.y)};
}

int FrontTheme() {
    return settings::DataSetting::Instance()->GetThemeCardFront();
}

int BackTheme() {
    return settings::DataSetting::Instance()->GetThemeCardBack();
}

// Uses the template's node when it has one and creates it otherwise, so the rest of the class can
// rely on a non-null holder.
engine::Node* Holder(engine::Node* root, const std::string& name) {
    engine::Node* n = engine::Bind(root, name);
    return n ? n : root->CreateChild(name);
}

}  // namespace

UICard* UICard::Create(engine::Node* parent, CardStage& stage) {
    // Registered before the template is instantiated, and only while the name is free, so repeated
    // calls register it once.
    if (!engine::IsComponentRegistered("UICard")) {
        engine::RegisterComponent<UICard>("UICard");
    }
    engine::Node* node = engine::Instantiate("Prefabs/UICard", parent);
    UICard* card = node ? node->GetComponent<UICard>() : nullptr;
    if (!card) {
        // Without the template the card is still whole: its holders are made in Awake.
        node = parent->CreateChild("UICard(Clone)");
        node->SetSizeDelta(Layout::kCardSize);
        card = node->AddComponent<UICard>();
    }
    card->stage_ = &stage;
    const LayoutScale layout = stage.GetLayoutScale();
    // This Rate is the drag factor from pixels to layout units, not the layout's own Rate, which
    // is already part of CardScale.
    card->Rate = layout.DragRate();
    node->SetPosition(Layout::kOffScreen);
    node->SetScale({layout.CardScale(), layout.CardScale()});
    return card;
}

UICard* UICard::CreateGhost(const UICard& original, engine::Node* parent) {
    UICard* ghost = Create(parent, *original.stage_);
    ghost->touchable = false;
    ghost->SetData(original.uc, original.suit, original.rank);
    // A new card starts face down, so this turns the copy up at once; parentSlot stays null, which
    // also keeps OnPointer from passing anything on.
    ghost->Flip(true, false);
    ghost->SetPosition(original.GetPosition());
    ghost->SetToLast();
    return ghost;
}

void UICard::Awake() {
    engine::Node* root = node();
    // The nesting matters: mAniShake carries both sides, the scale holders below it are squeezed
    // during a turn, and the innermost parents hold the skins and are switched on or off.
    mAniShake = Holder(root, "mAniShake");
    mCardBackScale = Holder(mAniShake, "mCardBackScale");
    mCardFrontScale = Holder(mAniShake, "mCardFrontScale");
    backParent = Holder(mCardBackScale, "backParent");
    frontParent = Holder(mCardFrontScale, "frontParent");
    SetBeginCardScale();
}

void UICard::SetData(int code, int cardSuit, int cardRank) {
    uc = code;
    suit = cardSuit;
    rank = cardRank;
    SetSkinFront();
    SetSkinBack();
}

void UICard::SetSkinFront() {
    const int t = FrontTheme();
    if (cardFront) {
        // The front's object name tells which theme it was built for; under an unchanged theme the
        // existing front stays.
        if (cardFront->name() == FrontLayoutName(t)) {
            return;
        }
        cardFront->Destroy();
        cardFront = nullptr;
    }
    CardTheme& theme = GetCardTheme();
    cardFront = theme.getFrontByIndex ? theme.getFrontByIndex(t, frontParent) : nullptr;
    if (!cardFront) {
        return;
    }
    engine::Node* suitObject = cardFront->FindDeep(Suit2ObjectName(cardFront, suit, rank));
    if (!suitObject) {
        return;
    }
    // Nothing here switches the other suit objects off; only the matching one is touched.
    suitObject->SetActive(true);
    if (engine::Node* number = suitObject->FindDeep("Suit_Number")) {
        const std::string sprite = Rank2Sprite(rank, t < 3, suit);
        auto* image = number->GetComponent<engine::Image>();
        if (image && !sprite.empty()) {
            image->SetSprite(sprite);
        }
    }
}

void UICard::SetSkinBack() {
    if (cardBack) {
        cardBack->Destroy();
        cardBack = nullptr;
    }
    CardTheme& theme = GetCardTheme();
    cardBack = theme.getBackByIndex ? theme.getBackByIndex(BackTheme(), backParent) : nullptr;
}

std::string Suit2ObjectName(const engine::Node* cardFront, int suit, int rank) {
    static const char* const kWords[] = {"Spades", "Heart", "Clubs", "Diamonds"};
    std::string word;
    if (suit >= 1 && suit <= 4) {
        word = kWords[suit - 1];
    } else {
        // The word stays empty here, so the caller searches for a name such as "_N", and
        // SetSkinFront stops if no such object is found.
        engine::LogError("SetSuitObject unknown suit: " + std::to_string(suit));
    }
    // Faces with pictures of their own for the court cards name them by rank.
    if (cardFront && cardFront->FindDeep("Diamonds_13") && rank >= cardrules::kJack) {
        return word + "_" + std::to_string(rank);
    }
    return word + "_N";
}

std::string Rank2Sprite(int rank, bool is1Style, int suit) {
    CardTheme& theme = GetCardTheme();
    if (is1Style) {
        return theme.GetRankImageByRank1 ? theme.GetRankImageByRank1(rank) : std::string();
    }
    return theme.GetRankImageByRank2 ? theme.GetRankImageByRank2(rank, suit) : std::string();
}

void UICard::SetPosition(engine::Vec2 newPos) {
    node()->SetPosition(newPos);
}

engine::Vec2 UICard::GetPosition() const {
    return node()->position();
}

void UICard::SetToLast() {
    node()->SetAsLastSibling();
}

void UICard::SetCardActive(bool act) {
    // Hiding a card in mid-shake would leave mAniShake off centre, and the card would look
    // displaced when shown again. A flight isn't stopped here.
    if (!act && mAniShake && shake_ && shake_->IsActive()) {
        shake_->Kill();
        mAniShake->SetPosition({0, 0});
    }
    node()->SetActive(act);
}

bool UICard::IsCardActive() const {
    return node()->activeSelf();
}

bool UICard::IsMoving() const {
    return move_ && move_->IsActive();
}

// Animates a progress value from 0 to 1 and derives the position from it, replacing any flight
// still under way.
void UICard::Move(engine::Vec2 position, double duration, double delay, std::function<void()> afterMoveCb,
                  std::function<void()> startMoveCb) {
    if (move_) {
        move_->Kill();
    }
    if (stage_ && stage_->IsAutoPlay()) {
        // Auto-play scales the duration only; the delay stays as given.
        duration *= Durations::kAutoPlayFactor;
    }
    engine::Node* n = node();
    // Shared by both lambdas: the getter stores the start position and the setter interpolates
    // from it. It is read there, not here, so the tween decides when the start is taken.
    auto from = std::make_shared<engine::Vec2>();
    move_ = engine::DoFloat(
        n,
        [n, from] {
            *from = n->position();
            return 0.0f;
        },
        [n, from, position](float t) {
            // From (0, 0) to (10, 5) at t = 0.25 the raw point (2.5, 1.25) is rounded to (3, 1).
            // The last step uses the exact target, which may be fractional.
            n->SetPosition(t >= 1 ? position : Rounded(engine::Lerp(*from, position, t)));
        },
        1.0f, duration);
    move_->SetDelay(delay).SetEase(moveAnimationCurve);
    if (startMoveCb) {
        move_->OnStart(std::move(startMoveCb));
    }
    if (afterMoveCb) {
        move_->OnComplete(std::move(afterMoveCb));
    }
}

// An animated turn squeezes the visible side to zero width, then widens the other one. With
// duration 0.1 and delay 0.05 the sides swap at 0.15 and the turn ends at 0.25.
void UICard::Flip(bool show, bool playAnimation, double duration, double delay) {
    // Asking for the side already set does nothing, even while the turn towards it is still
    // running; playAnimation = false doesn't cut that turn short.
    if (flip == show) {
        return;
    }
    flip = show;
    auto& tweens = engine::Engine::Current()->tweens();
    // Either half of a running turn targets one of these two nodes, so killing both stops it in
    // any phase.
    tweens.KillTarget(mCardFrontScale);
    tweens.KillTarget(mCardBackScale);
    if (!playAnimation) {
        SetBeginCardScale();
        // A turn killed midway may have left a side at partial or zero width.
        mCardFrontScale->SetScale({1, 1});
        mCardBackScale->SetScale({1, 1});
        return;
    }
    node()->SetActive(true);
    engine::Node* seen = show ? mCardBackScale : mCardFrontScale;
    engine::Node* next = show ? mCardFrontScale : mCardBackScale;
    engine::Node* hiddenHolder = show ? backParent : frontParent;
    next->SetScale({0, 1});
    seen->SetScale({1, 1});
    // Both holders stay active during the turn; width alone decides which side shows until the
    // end.
    frontParent->SetActive(true);
    backParent->SetActive(true);
    engine::DoScale(seen, {0, 1}, duration)
        ->SetDelay(delay)
        .SetEase(engine::Ease::Linear)
        .OnComplete([seen, next, hiddenHolder, duration] {
            engine::DoScale(next, {1, 1}, duration)
                ->SetEase(engine::Ease::Linear)
                .OnComplete([seen, next, hiddenHolder] {
                    // Only now is the side turned away switched off. Its width goes back to 1
                    // afterwards, so it doesn't flash up and is ready for the next turn.
                    hiddenHolder->SetActive(false);
                    seen->SetScale({1, 1});
                    next->SetScale({1, 1});
                });
        });
}

// Sets which side is active according to flip; the scales are left to the callers.
void UICard::SetBeginCardScale() {
    backParent->SetActive(!flip);
    frontParent->SetActive(flip);
}

void UICard::StopAnimations() {
    if (move_) {
        move_->Kill();
    }
    if (shake_) {
        shake_->Kill();
    }
    mAniShake->SetPosition({0, 0});
    auto& tweens = engine::Engine::Current()->tweens();
    // Killing the turn also drops its closing step, so the widths and the active side are settled
    // here. As flip already holds the final side, an interrupted turn ends as if completed.
    tweens.KillTarget(mCardFrontScale);
    tweens.KillTarget(mCardBackScale);
    mCardFrontScale->SetScale({1, 1});
    mCardBackScale->SetScale({1, 1});
    SetBeginCardScale();
}

void UICard::StopFlight() {
    if (move_) {
        move_->Kill();
    }
}

void UICard::PlayShake() {
    if (stage_) {
        stage_->PlayAudio("se_errowcard");
    }
    Shake();
}

void UICard::PlayShake(const std::vector<UICard*>& cards) {
    if (cards.empty()) {
        return;
    }
    // The sound plays once for the whole group, through the first card's stage, while each card
    // shakes by itself.
    if (cards.front()->stage_) {
        cards.front()->stage_->PlayAudio("se_errowcard");
    }
    for (UICard* card : cards) {
        card->Shake();
    }
}

void UICard::Shake() {
    if (shake_) {
        shake_->Kill();
    }
    // Recentred first, so a shake that interrupts another doesn't start from an offset; the path
    // itself ends at the centre.
    mAniShake->SetPosition({0, 0});
    const float wide = Layout::kShakeWide;
    const float narrow = Layout::kShakeNarrow;
    shake_ = engine::DoLocalPath(mAniShake, {{-wide, 0}, {wide, 0}, {-narrow, 0}, {narrow, 0}, {0, 0}},
                                 Durations::kShake);
}

void UICard::Delete() {
    node()->Destroy();
}

void UICard::Delete(double deley, std::function<void()> cb) {
    engine::Node* n = node();
    // The callback runs before the node is destroyed, so it can still use the card.
    engine::DoDelay(n, deley, [n, cb = std::move(cb)] {
        if (cb) {
            cb();
        }
        n->Destroy();
    });
}

bool UICard::Handles(engine::PointerEventKind kind) const {
    return kind != engine::PointerEventKind::Up;
}

void UICard::OnPointer(engine::PointerEventKind kind, const engine::PointerEvent& event) {
    using K = engine::PointerEventKind;
    // Each press clears the drag mark, even on a card that can't be touched. EndDrag leaves it
    // set, so a click reported after a drag is ignored until the next press.
    if (kind == K::Down) {
        isDrag = false;
        return;
    }
    if (!parentSlot || !touchable) {
        return;
    }
    switch (kind) {
        case K::Click:
            if (!isDrag) {
                stage_->StartTimeCountDown();
                parentSlot->OnUICardClick(*this);
            }
            break;
        case K::BeginDrag:
            isDrag = true;
            stage_->StartTimeCountDown();
            parentSlot->OnUICardDrag(*this);
            break;
        // With Rate 0.5, a pointer delta of (10, 10) pixels becomes (5, -5) table units.
        case K::Drag:
            // Screen pixels grow downwards; the table's y grows upwards.
            parentSlot->OnUICardDraging(*this, engine::Vec2{event.delta.x, -event.delta.y} * Rate);
            break;
        case K::EndDrag:
            parentSlot->OnUICardDrop(*this);
            break;
        default:
            break;
    }
}

}  // namespace table
