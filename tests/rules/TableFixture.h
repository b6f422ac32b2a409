#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/headless/HeadlessPlatform.h"
#include "rules/DataSolitaireRule.h"
#include "rules/RecordingHost.h"
#include "support/TestEnv.h"

// A table on a headless engine, laid out from a compact text notation, one pile per line:
//   stock: 5h 3c        waste: 7s 8d       f1: Ah 2h      c1: -Kd -5s 9h 8s
// A card is its rank (A 2..9 T J Q K) and suit (s h c d); a leading '-' lays it face down.
// Lists run from the bottom card to the top card. Cards not named stay off the table.
class TableFixture : public TestEnv {
protected:
    TableFixture() {
        engine::Node* layer = app.engine().CreateLayer("CanvasTable", 0);
        tableNode = layer->CreateChild("tableParent");
        host.owner = tableNode;
        host.rule = &rule;
        rule.Init(tableNode, host);
        Anchor(*rule.deckSlot, "deckSlotParent", {300, 560});
        Anchor(*rule.drawSlot, "drawSlotParent", {160, 560});
        for (int i = 0; i < 4; ++i) {
            Anchor(*rule.winSlot[i], "winSlotParent" + std::to_string(i), {-300 + 100.0f * i, 560});
        }
        for (int i = 0; i < 7; ++i) {
            Anchor(*rule.playSlot[i], "playSlotParent" + std::to_string(i), {-300 + 100.0f * i, 380});
        }
        app.Step();
    }

    static int Code(const std::string& name) {
        static const std::string ranks = "A23456789TJQK";
        static const std::string suits = "shcd";
        const auto rank = ranks.find(name[0]);
        const auto suit = suits.find(name[1]);
        EXPECT_TRUE(name.size() == 2 && rank != std::string::npos && suit != std::string::npos) << name;
        return rules::CardCode(static_cast<int>(suit) + 1, static_cast<int>(rank) + 1);
    }
    // A node's rect in the units of its tree's root: the lowest and the highest corner.
    static std::pair<engine::Vec2, engine::Vec2> RootSpan(const engine::Node& node) {
        const engine::Rect r = node.LocalRect();
        const engine::Affine m = node.LocalToRoot();
        const engine::Vec2 a = m.Apply({r.x, r.y});
        const engine::Vec2 b = m.Apply({r.x + r.w, r.y + r.h});
        return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
    }
    static std::string Name(const table::UICard& card) {
        return std::string(1, "A23456789TJQK"[card.rank - 1]) + "shcd"[card.suit - 1];
    }
    table::UICard& Card(const std::string& name) { return *rule.CardByCode(Code(name)); }

    rules::UISlot& Pile(const std::string& name) {
        if (name == "stock") {
            return *rule.deckSlot;
        }
        if (name == "waste") {
            return *rule.drawSlot;
        }
        if (name[0] == 'f') {
            return *rule.winSlot[name[1] - '1'];
        }
        return *rule.playSlot[name[1] - '1'];
    }

    // Clears the table and lays it out from the notation; the game counts as being played.
    void Lay(const std::string& text) {
        rule.Clear();
        rule.history.Clear();
        host.playing = true;
        std::istringstream lines(text);
        std::string line;
        while (std::getline(lines, line)) {
            const auto colon = line.find(':');
            if (colon == std::string::npos) {
                continue;
            }
            std::string pile = line.substr(0, colon);
            pile.erase(0, pile.find_first_not_of(' '));
            rules::UISlot& slot = Pile(pile);
            std::istringstream tokens(line.substr(colon + 1));
            std::string token;
            std::vector<table::UICard*> cards;
            while (tokens >> token) {
                const bool down = token[0] == '-';
                table::UICard& card = Card(down ? token.substr(1) : token);
                card.Flip(pile != "stock" && !down, false);
                card.SetCardActive(true);
                cards.push_back(&card);
            }
            slot.AddCards(cards);
        }
        for (rules::UIPlaySlot* play : rule.playSlot) {
            play->RecordOpenCard();
        }
        for (int uc = 0; uc <= 12; ++uc) {
            rule.GetSlotByUC(uc)->SetRefresh();
        }
        rule.drawSlot->SetRefreshPos();
        host.CheckForAutoPlay();
    }

    // A pile in the notation, bottom to top.
    std::string Show(const std::string& pile) {
        std::string out;
        for (const table::UICard* card : Pile(pile).cardList) {
            out += (out.empty() ? "" : " ") + std::string(card->flip || pile == "stock" ? "" : "-") +
                   Name(*card);
        }
        return out;
    }

    // Runs the loop until nothing flies or turns any more.
    void Settle(double limit = 5) {
        for (double t = 0; t < limit; t += 0.05) {
            app.RunFor(0.05);
            if (!app.engine().tweens().HasActive()) {
                break;
            }
        }
    }

    // A screen point on the strip of `card` that no card above it covers.
    engine::Vec2 Grip(const table::UICard& card) {
        return platform::HeadlessApp::ScreenPoint(*card.node(), {0, 52});
    }
    void Tap(const std::string& name) {
        app.Tap(Grip(Card(name)));
        app.Step();
    }
    // Drags the card so that it ends `offset` (table units) from the top card of `pile` (or its
    // base when empty), and lets go.
    void DragTo(const std::string& name, const std::string& pile, engine::Vec2 offset = {0, -20}) {
        table::UICard& card = Card(name);
        rules::UISlot& target = Pile(pile);
        const engine::Vec2 at = target.Peek() ? target.Peek()->GetPosition() : target.GetPosition();
        const engine::Vec2 from = Grip(card);
        const engine::Vec2 shift = platform::HeadlessApp::ScreenPoint(*tableNode, at + offset) -
                                   platform::HeadlessApp::ScreenPoint(*tableNode, card.GetPosition());
        // Out past the drag threshold first, so that a drop near the start is still a drag.
        const engine::Vec2 detour = from + engine::Vec2{40, 40};
        app.PointerDown(from);
        app.Step();
        for (int i = 1; i <= 3; ++i) {
            app.PointerMove(Lerp(from, detour, i / 3.0f));
            app.Step();
        }
        for (int i = 1; i <= 4; ++i) {
            app.PointerMove(Lerp(detour, from + shift, i / 4.0f));
            app.Step();
        }
        app.PointerUp(from + shift);
        app.Step();
    }

    std::vector<rules::Move> Moves() const { return rule.history.moveList; }

    platform::HeadlessApp app;
    RecordingHost host;
    rules::DataSolitaireRule rule;
    engine::Node* tableNode = nullptr;

private:
    void Anchor(rules::UISlot& slot, const std::string& name, engine::Vec2 at) {
        engine::Node* anchor = tableNode->CreateChild(name);
        anchor->SetPosition(at);
        slot.SetParent(anchor);
    }
};
