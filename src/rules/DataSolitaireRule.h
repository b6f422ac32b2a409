#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/Node.h"
#include "rules/CardSolvableRound.h"
#include "rules/DataMoveHistory.h"
#include "rules/Define.h"
#include "rules/TableHost.h"
#include "rules/UIDeckSlot.h"
#include "rules/UIDrawSlot.h"
#include "rules/UIPlaySlot.h"
#include "rules/UIWinSlot.h"
#include "table/UICard.h"

namespace rules {

// The table: thirteen piles and 52 cards made once and reused for every game, the deal, the
// moves' targets, undo, the helps (hint, auto-complete, magic wand), the win test and the saved
// table. The game screen creates it and reaches it through `host`.
class DataSolitaireRule {
public:
    DataSolitaireRule() = default;
    ~DataSolitaireRule();
    DataSolitaireRule(const DataSolitaireRule&) = delete;
    DataSolitaireRule& operator=(const DataSolitaireRule&) = delete;

    int playNum = 7;
    int suitNum = 4;
    int winNum = 4;

    UIDeckSlot* deckSlot = nullptr;
    UIDrawSlot* drawSlot = nullptr;
    std::vector<UIWinSlot*> winSlot;
    std::vector<UIPlaySlot*> playSlot;
    std::vector<UICard*> allCards;
    engine::Node* tableTrans = nullptr;
    UIWinSlot* magicWandToSlot = nullptr;
    DataMoveHistory history;

    // Construction (once).
    void Init(engine::Node* table, TableHost& host);
    TableHost& host() const { return *host_; }

    // Lookups.
    UISlot* GetSlotByUC(int uc) const;
    SlotState GetSlotState(int uc) const;
    void Clear();

    // Dealing.
    void Deal(std::optional<std::vector<int>> lastcarduclist = std::nullopt);
    void DealWithoutShuffle();
    std::vector<UICard*> Suffle(bool isWinningDeal);
    std::optional<CardSolvableRound> RandomSolvableRound();
    int Difficult() const;
    std::vector<UICard*> GetCardFromUC(const std::vector<int>& codes) const;
    UICard* CardByCode(int uc) const;

    // Moves.
    UISlot* GetAvailableSlot(const UICard& card) const;
    UISlot* GetAvailablePlaySlot(const UICard& card) const;
    UISlot* GetDropSlot(const UICard& card) const;
    void ResetDeckCard();
    // The reset button's work: only when cards accept input, a game is on, the stock is empty
    // and the waste is neither empty nor busy. True when the stock was reset.
    bool TryResetDeckCard();

    // Undo.
    void Undo(const Move& move);
    void UndoCardMove(const std::vector<UICard*>& cards, engine::Vec2 position, double duration,
                      std::function<void()> fihishcb);
    // The undo button's work: takes the newest move back unless a pile of it is busy. True when
    // a move was undone.
    bool UndoLastMove();

    // Helps and the win.
    void Hint();
    bool CheckCanAutoPlay() const;
    void SortDeckCardList();
    void AutoPlayOneMove();
    UICard* GetMagicWandCard();
    // False, with nothing moved, when the card or its foundation is no longer free to take.
    bool PlayMagicWandAni(UICard* card);
    bool CheckIsWin() const;
    void DisappearCard();

    // The saved table.
    void SaveCardList();
    // False, with the saved table cleared, when the saved table has the wrong shape.
    bool SetSavedCards();
    static std::vector<int> GetUCInCard(const std::vector<UICard*>& cards);
    static void SetCardListFlip(const std::vector<UICard*>& cards, bool flip);

    // Skins of all 52 cards.
    void SetCardFrontSkin();
    void SetCardBackSkin();

private:
    void DealOrder(const std::vector<UICard*>& order);
    void ShowHintCard(UICard& card, engine::Vec2 target, float boxHeight);
    void ShowHintRun(const std::vector<UICard*>& run, const UIPlaySlot& to);
    void KeepHintNode(engine::Node& node);
    static UISlot* SlotOf(const UICard& card);

    TableHost* host_ = nullptr;
    std::vector<std::unique_ptr<UISlot>> slots_;
    std::vector<engine::Node::Ref> cardNodes_;
    // Ghost cards and hint boxes of the hints still showing; their timers call back here.
    std::vector<engine::Node::Ref> hintNodes_;
};

}  // namespace rules
