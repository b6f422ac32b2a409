#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "adconfig/RemoteConfigMode.h"
#include "app/MainScene.h"
#include "data/DataGameUser.h"
#include "data/Singletons.h"
#include "engine/Resources.h"
#include "engine/template/Template.h"
#include "engine/widgets/Text.h"
#include "game/UIControl.h"
#include "game/UIGame.h"
#include "game/UILoadingScene.h"
#include "platform/adnet/AdNetClient.h"
#include "platform/files/Files.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sdl/Fonts.h"
#include "platform/services/AnalyticsLines.h"
#include "platform/services/notifications/LocalNotifications.h"
#include "remoteconfig/VexaSdkSettings.h"
#include "rules/SolvableData.h"
#include "settings/DataSetting.h"
#include "solver/DealLine.h"
#include "support/TestEnv.h"
#include "ui/VexaView.h"

// The real main scene on a headless engine: the app controller, the loading screen and the game
// screen from the shipped templates and deal files, the service stand-ins answering at once.
// Restart() ends the run the way a killed process does (nothing more is written) and starts a
// new one on the same store file.
class GameFixture : public TestEnv {
protected:
    // Without `start` no app runs until the first Restart.
    explicit GameFixture(engine::Vec2 screen = {720, 1280}, bool start = true) : screen_(screen) {
        engine::SetResources(engine::Resources(KLONDIKE_ASSETS_DIR, KLONDIKE_DATA_DIR, File("persistent")));
        platform::CreateDirectories(File("persistent"));
        Fresh();
        if (start) {
            StartApp();
        }
    }

    ~GameFixture() override {
        app.reset();
        // The start-up copied the shipped provider choice into this process-wide mode; the
        // tests that follow in the same process expect the one found before this fixture.
        ads::REMOTECONFIG_MODE = modeBefore_;
        platform::LocalNotifications::Instance().ResetForTests();
        engine::SetResources(engine::Resources(KLONDIKE_ASSETS_DIR, KLONDIKE_DATA_DIR, "."));
    }

    void Restart(engine::Vec2 screen) {
        screen_ = screen;
        Restart();
    }
    void Restart() {
        app.reset();
        data::Singletons::ResetForTests();
        ReopenStore();
        Fresh();
        StartApp();
    }

    game::UIControl& control() { return *game::UIControl::gUIControl; }
    game::UIGame& game() { return *control().uiGame; }
    rules::DataSolitaireRule& rule() { return game().solitaireRule; }

    // Runs the loading sequence until the game screen has handled its first showing and dealt.
    void LoadToGame() {
        for (int i = 0; i < 120 && !(control().uiGame && game().isLogined); ++i) {
            app->Step();
        }
        ASSERT_TRUE(control().uiGame && game().isLogined) << "the loading screen reached the game";
        // The deal lists are read by a worker thread; the first deal of a run waits for them
        // (asserted within ten seconds of real time, however loaded the machine).
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!rules::SolvableData::Instance()->loaded && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            app->Step();
        }
        ASSERT_TRUE(rules::SolvableData::Instance()->loaded) << "the deal files did not load";
        app->StepFrames(2);
    }

    // Runs the loop until nothing flies or turns any more (while no game is on, the invitation
    // to play keeps moving).
    void Settle(double limit = 8) {
        for (double t = 0; t < limit; t += 0.05) {
            app->RunFor(0.05);
            const bool still = game().isPlayingGame ? !app->engine().tweens().HasActive()
                                                    : app->engine().tweens().Count() <= 1;
            if (still) {
                break;
            }
        }
    }

    engine::Node* Element(const std::string& name) { return engine::Bind(game().node(), name); }
    // Taps the middle of a named element of the game screen.
    void TapElement(const std::string& name) {
        engine::Node* n = Element(name);
        ASSERT_NE(n, nullptr) << name;
        app->Tap(platform::HeadlessApp::ScreenPoint(*n));
        app->Step();
    }
    // A new classic deal as a player makes one: the new-game button, then the play button of the
    // new-game dialog.
    void DealNewGame() {
        TapElement("mBtnNewGame");
        PlayInNewGameDialog();
    }
    // Taps play in the new-game dialog once it has opened, and runs until the deal has landed.
    void PlayInNewGameDialog() {
        app->RunFor(0.5);
        ui::VexaView* dialog = control().GetDialog("UITipGame");
        ASSERT_NE(dialog, nullptr) << "the new-game dialog opened";
        engine::Node* play = engine::Bind(dialog->node(), "btnPlay");
        ASSERT_NE(play, nullptr);
        app->Tap(platform::HeadlessApp::ScreenPoint(*play));
        app->Step();
        Settle();
    }
    // A screen point on the strip of `card` that no card above it covers.
    engine::Vec2 Grip(const table::UICard& card) {
        return platform::HeadlessApp::ScreenPoint(*card.node(), {0, 52});
    }

    void TapCard(const table::UICard& card) {
        app->Tap(Grip(card));
        app->Step();
    }
    // Drags `card` so that it ends just below the top card of `target` (or on its base when
    // empty), through the pointer with a detour past the drag threshold, and lets go.
    void DragCard(const table::UICard& card, const rules::UISlot& target) {
        engine::Node* table = game().tableParent;
        const engine::Vec2 at = target.Peek() ? target.Peek()->GetPosition() : target.GetPosition();
        const engine::Vec2 from = Grip(card);
        const engine::Vec2 shift = platform::HeadlessApp::ScreenPoint(*table, at + engine::Vec2{0, -20}) -
                                   platform::HeadlessApp::ScreenPoint(*table, card.GetPosition());
        const engine::Vec2 detour = from + engine::Vec2{40, 40};
        app->PointerDown(from);
        app->Step();
        for (int i = 1; i <= 3; ++i) {
            app->PointerMove(Lerp(from, detour, i / 3.0f));
            app->Step();
        }
        for (int i = 1; i <= 4; ++i) {
            app->PointerMove(Lerp(detour, from + shift, i / 4.0f));
            app->Step();
        }
        app->PointerUp(from + shift);
        app->Step();
    }
    // One move of a solver's plan through the input layer: the stock by a tap, a reset by the
    // empty stock's frame, other moves by a tap where a tap goes to the planned pile, else a drag.
    void PlayMove(int from, int to, int count) {
        rules::DataSolitaireRule& r = rule();
        if (from == rules::CardAnchor::DECK_SLOT_UC) {
            TapCard(*r.deckSlot->Peek());
        } else if (to == rules::CardAnchor::DECK_SLOT_UC) {
            engine::Node* stock =
                Element(settings::DataSetting::Instance()->GetGameHandType() ? "deckSlotParentLeft"
                                                                             : "deckSlotParent");
            ASSERT_NE(stock, nullptr);
            app->Tap(platform::HeadlessApp::ScreenPoint(*stock->Find("mFrame")));
            app->Step();
        } else {
            rules::UISlot& source = *r.GetSlotByUC(from);
            table::UICard& card = *source.cardList[source.Count() - count];
            const rules::UISlot* tapTarget =
                count == 1 ? r.GetAvailableSlot(card) : r.GetAvailablePlaySlot(card);
            if (tapTarget && tapTarget->uc == to) {
                TapCard(card);
            } else {
                DragCard(card, *r.GetSlotByUC(to));
            }
        }
        Settle();
    }

    // Puts a game on the table laid out from the notation of the table tests, one pile a line
    //   stock: 5h 3c        waste: 7s 8d       f1: Ah 2h      c1: -Kd -5s 9h 8s
    // (bottom card first; a leading '-' lays a card face down); unnamed cards stay off the table.
    void Lay(const std::string& text) {
        game().isPlayingGame = true;
        game().ClearData();
        rules::DataSolitaireRule& r = rule();
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
            const auto colon = line.find(':');
            if (colon == std::string::npos) {
                continue;
            }
            std::string pile = line.substr(0, colon);
            pile.erase(0, pile.find_first_not_of(' '));
            rules::UISlot& slot = Pile(pile);
            std::istringstream tokens(line.substr(colon + 1));
            std::vector<table::UICard*> cards;
            for (std::string token; tokens >> token;) {
                const bool down = token[0] == '-';
                table::UICard& card = Card(down ? token.substr(1) : token);
                card.Flip(pile != "stock" && !down, false);
                card.SetCardActive(true);
                cards.push_back(&card);
            }
            slot.AddCards(cards);
        }
        for (rules::UIPlaySlot* play : r.playSlot) {
            play->RecordOpenCard();
        }
        for (int uc = 0; uc <= rules::CardAnchor::PLAY_SLOT7_UC; ++uc) {
            r.GetSlotByUC(uc)->SetRefresh();
        }
        r.drawSlot->SetRefreshPos();
        game().CheckForAutoPlay();
        app->Step();
    }
    table::UICard& Card(const std::string& name) {
        static const std::string ranks = "A23456789TJQK";
        static const std::string suits = "shcd";
        const int suit = static_cast<int>(suits.find(name[1])) + 1;
        const int rank = static_cast<int>(ranks.find(name[0])) + 1;
        return *rule().CardByCode(rules::CardCode(suit, rank));
    }
    rules::UISlot& Pile(const std::string& name) {
        rules::DataSolitaireRule& r = rule();
        if (name == "stock") {
            return *r.deckSlot;
        }
        if (name == "waste") {
            return *r.drawSlot;
        }
        if (name[0] == 'f') {
            return *r.winSlot[name[1] - '1'];
        }
        return *r.playSlot[name[1] - '1'];
    }

    // A known deal: the first line of the easy deals, dealt as a replay of the game on the table.
    static solver::Deal KnownDeal() {
        std::ifstream in(std::string(KLONDIKE_SOURCE_DIR) + "/assets/StreamingAssets/first");
        std::string line;
        std::getline(in, line);
        std::string error;
        const auto deal = solver::parseDealLine(line, error);
        EXPECT_TRUE(deal) << error;
        return deal.value_or(solver::Deal{});
    }
    void DealKnown() {
        const solver::Deal deal = KnownDeal();
        data::DataGameUser::Instance()->SetLastGameIndex(
            std::vector<int32_t>(deal.order.begin(), deal.order.end()));
        game().ReplayGame();
        Settle();
    }

    std::string Text(const std::string& name) {
        auto* text = engine::BindComponent<engine::Text>(game().node(), name);
        return text ? text->text() : "<missing>";
    }

    // The lines an analytics stand-in wrote, without their time stamps.
    static std::vector<nlohmann::json> AnalyticsLines(const std::string& client) {
        std::vector<nlohmann::json> lines;
        std::istringstream in(platform::ReadFile(platform::AnalyticsLinesPath(client)).value_or(""));
        for (std::string line; std::getline(in, line);) {
            nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
            event.erase("time");
            lines.push_back(event);
        }
        return lines;
    }

    const data::DataGamePlayingSave& Saved() {
        return data::DataGameUser::Instance()->GetDataGamePlayingSave();
    }

    std::unique_ptr<platform::HeadlessApp> app;

private:
    // Text is measured with the window's fonts, so that pictures of the screen look as it does.
    void StartApp() {
        app = std::make_unique<platform::HeadlessApp>(screen_);
        app->platform().SetTextMeasurer(std::make_unique<platform::TtfTextMeasurer>());
        app::StartMainScene(app->engine());
    }

    // The stand-ins start from their defaults, answering at once.
    static void Fresh() {
        remoteconfig::VexaSdkSettings::ResetForTests();
        platform::LocalNotifications::Instance().ResetForTests();
        platform::adnet::AdNetSettings net;
        net.initLatencySeconds = 0;
        net.loadLatencySeconds = 0;
        platform::adnet::AdNetClient::Instance().Reset(net);
    }

    engine::Vec2 screen_;
    const remoteconfig::RemoteMode modeBefore_ = ads::REMOTECONFIG_MODE;
};
