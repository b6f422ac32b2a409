#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Easing.h"
#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "table/CardPile.h"
#include "table/CardStage.h"
#include "table/Durations.h"

namespace table {

// A card on screen: its identity and face state, its two sides with their skins, the flight,
// the turn-over and the shake, and the touches it hands to the pile that holds it.
class UICard : public engine::Component {
public:
    // A card from "Prefabs/UICard" under `parent`, off screen, scaled for the layout.
    static UICard* Create(engine::Node* parent, CardStage& stage);
    // A copy of `original`'s face that ignores touches and belongs to no pile.
    static UICard* CreateGhost(const UICard& original, engine::Node* parent);

    int uc = 0;
    int suit = 0;
    int rank = 0;
    bool flip = false;
    CardPile* parentSlot = nullptr;

    engine::Node* frontParent = nullptr;
    engine::Node* backParent = nullptr;
    engine::Node* mCardFrontScale = nullptr;
    engine::Node* mCardBackScale = nullptr;
    engine::Node* cardFront = nullptr;
    engine::Node* cardBack = nullptr;
    engine::Node* mAniShake = nullptr;
    engine::Ease moveAnimationCurve = engine::Ease::OutQuad;
    float Rate = 1;
    bool isDrag = false;
    bool touchable = true;

    void Awake() override;

    void SetData(int uc, int suit, int rank);
    void SetSkinFront();
    void SetSkinBack();

    void SetPosition(engine::Vec2 newPos);
    engine::Vec2 GetPosition() const;
    void SetToLast();
    void SetCardActive(bool act);
    bool IsCardActive() const;
    bool IsMoving() const;

    // Flies to `position` (table units) after `delay`; positions on the way are whole units.
    void Move(engine::Vec2 position, double duration, double delay = 0,
              std::function<void()> afterMoveCb = {}, std::function<void()> startMoveCb = {});
    // Turns the card; with animation each half takes `duration` after `delay`.
    void Flip(bool show, bool playAnimation, double duration = Durations::kTurnHalf, double delay = 0);
    void SetBeginCardScale();
    // Ends any flight, turn-over or shake at once, leaving the card where it is.
    void StopAnimations();
    // Ends the flight alone, without its completion; the card stays where it is.
    void StopFlight();
    void PlayShake();
    static void PlayShake(const std::vector<UICard*>& cards);
    void Delete();
    void Delete(double deley, std::function<void()> cb);

    bool RaycastTarget() const override { return touchable; }
    bool Handles(engine::PointerEventKind kind) const override;
    void OnPointer(engine::PointerEventKind kind, const engine::PointerEvent& event) override;

private:
    void Shake();

    CardStage* stage_ = nullptr;
    engine::TweenPtr move_;
    engine::TweenPtr shake_;
};

// The name of the face object that shows a card: "Heart_12" for a court card of a layout with
// its own court pictures, else "Heart_N".
std::string Suit2ObjectName(const engine::Node* cardFront, int suit, int rank);
// The rank picture: the plain set for front themes below 3, the suit-coloured set otherwise.
std::string Rank2Sprite(int rank, bool is1Style, int suit);

}  // namespace table
