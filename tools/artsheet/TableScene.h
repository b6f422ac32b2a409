#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/headless/HeadlessPlatform.h"
#include "platform/store/SqliteStore.h"
#include "rules/RecordingHost.h"

namespace artsheet {

// A headless game table drawn with the real theme: a background, the thirteen piles at the
// places of the portrait layout and the 52 cards, in a store of its own.
class TableScene {
public:
    explicit TableScene(engine::Vec2 screen = {720, 1280}, int background = 1);
    ~TableScene();

    // Lays the piles: pile code and its cards from the bottom ("Ks Qh ..."), with "-" before a
    // card for face down. The stock's cards are face down.
    void Lay(const std::vector<std::pair<int, std::string>>& piles);
    // A game in progress: long fanned columns, a waste fan, foundations started.
    void LayMidGame();
    // Steps until the background picture has arrived and everything is drawn.
    void Settle();

    platform::HeadlessApp app;
    RecordingHost host;
    rules::DataSolitaireRule rule;
    engine::Node* table = nullptr;
    engine::Node* backdrop = nullptr;

private:
    void Anchor(rules::UISlot& slot, engine::Vec2 at);

    std::string folder_;
    std::unique_ptr<platform::SqliteStore> store_;
};

// The code of a card written as "Ks", "Th", "2d".
int CardCodeOf(const std::string& card);

}  // namespace artsheet
