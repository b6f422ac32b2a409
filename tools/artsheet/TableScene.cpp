/*
 * Builds a playable table in a headless app so that its picture can be taken. The constructor sets
 * up the store, backdrop, rule and slot positions; after that LayMidGame deals a fixed position
 * through Lay, and Settle runs frames before the picture is saved. The destructor undoes the
 * global settings that the constructor made.
 */
#include "artsheet/TableScene.h"

#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "data/Singletons.h"
#include "engine/Log.h"
#include "engine/Services.h"
#include "theme/UISpritePool.h"

namespace artsheet {

// Turns a rank letter and a suit letter into a card code: "Qd" is found at 11 and 3, which gives
// rank 12 and suit 4. Ten is written T to keep one letter per rank, and both letters must come
// from these lists.
int CardCodeOf(const std::string& card) {
    const int rank = static_cast<int>(std::string("A23456789TJQK").find(card[0])) + 1;
    const int suit = static_cast<int>(std::string("shcd").find(card[1])) + 1;
    return rules::CardCode(suit, rank);
}

TableScene::TableScene(engine::Vec2 screen, int background) : app(screen) {
    std::string pattern = (std::filesystem::temp_directory_path() / "klondike-table-XXXXXX").string();
    folder_ = ::mkdtemp(pattern.data()) ? pattern : std::string(".");
    store_ = platform::SqliteStore::Open(folder_ + "/prefs.db");
    // The services get a plain pointer while store_ keeps ownership, so the destructor has to
    // clear it.
    engine::GetServices().store = store_.get();
    engine::SetLogEnabled(false);
    theme::UISpritePool* pool = theme::UISpritePool::Instance();
    pool->LoadSomeImage();
    engine::Node* back = app.engine().CreateLayer("CanvasBg", -1);
    backdrop = pool->GetBackdropByIndex(back, background);
    engine::Node* layer = app.engine().CreateLayer("CanvasTable", 0);
    table = layer->CreateChild("tableParent");
    // The host is filled in before Init receives it.
    host.owner = table;
    host.rule = &rule;
    rule.Init(table, host);
    // The portrait layout: the top row under the score bar, the columns below it.
    Anchor(*rule.deckSlot, {300, 520});
    Anchor(*rule.drawSlot, {200, 520});
    for (int i = 0; i < 4; ++i) {
        // The win slots take x from -300 to 0 and the draw and deck slots 200 and 300, so the
        // column at 100 stays empty in the top row.
        Anchor(*rule.winSlot[i], {-300 + 100.0f * i, 520});
    }
    for (int i = 0; i < 7; ++i) {
        Anchor(*rule.playSlot[i], {-300 + 100.0f * i, 370});
    }
    app.Step();
}

TableScene::~TableScene() {
    data::Singletons::ResetForTests();
    engine::GetServices().store = nullptr;
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

// A slot is placed through its parent node, so each gets an anchor of its own.
void TableScene::Anchor(rules::UISlot& slot, engine::Vec2 at) {
    engine::Node* anchor = table->CreateChild("anchor");
    anchor->SetPosition(at);
    slot.SetParent(anchor);
}

// Each pile is a number and its cards in the order they are added, separated by spaces. A leading
// dash lays a card face down, and pile 0 is face down throughout. A card must not appear twice,
// since it is looked up by code and would land in two piles.
void TableScene::Lay(const std::vector<std::pair<int, std::string>>& piles) {
    rule.Clear();
    rule.history.Clear();
    for (const auto& [uc, cards] : piles) {
        std::istringstream tokens(cards);
        std::string card;
        std::vector<table::UICard*> list;
        while (tokens >> card) {
            const bool down = card[0] == '-' || uc == 0;
            table::UICard* c = rule.CardByCode(CardCodeOf(card[0] == '-' ? card.substr(1) : card));
            c->Flip(!down, false);
            c->SetCardActive(true);
            list.push_back(c);
        }
        rule.GetSlotByUC(uc)->AddCards(list);
        rule.GetSlotByUC(uc)->SetRefresh();
    }
    rule.drawSlot->SetRefreshPos();
}

void TableScene::LayMidGame() {
    // The piles hold the 52 cards once each. The ace of clubs is still in pile 0, so pile 4 is
    // left empty.
    Lay({{0, "Ac"},
         {1, "7h 3s 4h"},
         {2, "As 2s"},
         {3, "Ah"},
         {5, "Ad 2d 3d"},
         {6, "Kc Qd Js Th 9c 8h 7s 6d"},
         {7, "-5c Ks Qh Jc Td 9s"},
         {8, "-8s -6s 5h 4c"},
         {9, "-Kd -Jh -6h Kh Qc Jd Ts"},
         {10, "-Qs -2h -9h -7d -5s 4d 3c"},
         {11, "-8d -7c 3h"},
         {12, "-9d -Tc -5d -8c -2c -4s 6c"}});
}

void TableScene::Settle() {
    for (int i = 0; i < 4; ++i) {
        app.Step();
    }
}

}  // namespace artsheet
