#pragma once

#include <optional>
#include <vector>

#include "cardrules/KlondikeRules.h"
#include "engine/Math.h"
#include "engine/Node.h"
#include "rules/Define.h"
#include "rules/MoveControl.h"
#include "table/CardPile.h"
#include "table/UICard.h"

namespace rules {

class DataSolitaireRule;
class TableHost;

using table::UICard;

// A card as the rules see it.
inline cardrules::Card RuleCard(const UICard& card) {
    return {card.suit, card.rank};
}

// A pile: its cards bottom to top, its code and type, its state, and the controller of its
// cards in hand. The four pile kinds override the events of their own rules.
class UISlot : public table::CardPile {
public:
    explicit UISlot(DataSolitaireRule& rule) : rule_(rule) {}
    ~UISlot() override = default;
    UISlot(const UISlot&) = delete;
    UISlot& operator=(const UISlot&) = delete;

    std::vector<UICard*> cardList;
    int uc = 0;
    int type = 0;
    SlotState slotState = SlotState::none;
    MoveControl moveCtrl;
    engine::Node* parentTrans = nullptr;
    float correctionFactor = 0;

    virtual void Init(int uniqueCode, int slotType);
    virtual void OnCardClick(UICard& /*card*/, int /*index*/) {}
    virtual void OnCardDrag(UICard& card, int index);
    virtual void OnCardDraging(UICard& card, engine::Vec2 delta);
    virtual void OnCardDrop(UICard& /*card*/) {}
    virtual void MovingCard(const std::vector<engine::Vec2>& positions, bool isundo);
    virtual void OnCardMoved() {}
    virtual void AddCard(UICard* card);
    virtual void AddCards(const std::vector<UICard*>& cards);
    virtual std::vector<engine::Vec2> GetEmptyPosition(int num) const;
    virtual void SetRefresh();
    virtual bool CanDropCard(const UICard& /*card*/) const { return false; }
    virtual bool IsOverlap(const UICard& card) const;
    virtual void DeleteParticle() {}
    virtual void PlayParticle(int /*suit*/) {}
    virtual void RecordOpenCard() {}

    UICard* Pop();
    std::vector<UICard*> PopCards(int num);
    UICard* Peek() const;
    std::vector<UICard*> PeekCards(int num) const;
    int Count() const { return static_cast<int>(cardList.size()); }
    int IndexOf(const UICard& card) const;

    void OnUICardClick(UICard& card) override;
    void OnUICardDrag(UICard& card) override;
    void OnUICardDraging(UICard& card, engine::Vec2 delta) override;
    void OnUICardDrop(UICard& card) override;

    void MoveCard(UICard* card, bool isundo);
    void MoveCard(const std::vector<UICard*>& cards, bool isundo);

    engine::Vec2 GetPosition() const;
    void SetParent(engine::Node* parent);
    bool IsIdle() const { return slotState == SlotState::none; }
    // This pile's kind as the rules know it.
    cardrules::Pile Kind() const;
    // The top card as the rules see it; nothing when the pile is empty.
    std::optional<cardrules::Card> TopRuleCard() const;

protected:
    TableHost& host() const;
    // The end of a flight onto this pile: refresh, idle, cards accept input again.
    void FinishArrival();
    // Units of a drop of the held cards on `target` made from this pile.
    virtual int DropUnits(const UISlot& /*target*/) const { return 0; }
    // Whether the move of the held cards leaves a face-down card on top here.
    virtual bool DropTurnsCard() const { return false; }
    // Resolves the release of the held cards.
    void ResolveDrop(UICard& card);
    // Gives the held cards back and flies them to their places here.
    virtual void ReturnHeldCards();
    // Records a tap or drop, scores it and counts it.
    void RecordMove(int to, int count, bool flip, int units);

    DataSolitaireRule& rule_;
};

}  // namespace rules
