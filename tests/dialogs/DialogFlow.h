#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "adconfig/AdConfig.h"
#include "ads/AdSdk.h"
#include "data/DataGamePlayingSave.h"
#include "data/DataGameUser.h"
#include "data/GameSaveData.h"
#include "game/GameFixture.h"
#include "platform/adnet/AdNetClient.h"
#include "rules/Define.h"
#include "ui/VexaView.h"

// The real game on the headless clock, restarted on prepared records: the dialogs of the win
// and of the new game opened by the game itself.
class DialogFlow : public GameFixture {
protected:
    // The king of spades: the one card left off its foundation by StartNearWin.
    static constexpr int kLastKing = rules::CardCode(rules::CardSuit::SUIT_SPADE, 13);

    // Restarts on a table one tap from the win, every card on its foundation but the king of
    // spades alone on the first column, after `wins` won and `games` ended games of the
    // player's life; `stats` adds members of the statistics record.
    void StartNearWin(int wins, int games, nlohmann::json stats = nlohmann::json::object(),
                      rules::GameMode mode = rules::GameMode::normal, bool draw3 = false) {
        stats["wintimes"] = wins;
        stats["playtimes"] = games;
        data::GameSaveData::Instance()->Save("DataStatistics", stats.dump());
        data::DataGamePlayingSave table;
        table.savedCardListUC.assign(13, {});
        table.savedCardListUC[2] = {kLastKing};
        for (int suit = 1; suit <= 4; ++suit) {
            for (int rank = 1; rank <= 13; ++rank) {
                const int uc = rules::CardCode(suit, rank);
                if (uc != kLastKing) {
                    table.savedCardListUC[8 + suit].push_back(uc);
                }
            }
        }
        table.savedCardFlip.assign(7, {});
        table.savedCardFlip[0] = {true};
        table.otherStatus = {90, 200, 1000};  // moves, seconds, score
        table.isDrawOneCard = !draw3;
        table.gameMode = static_cast<int32_t>(mode);
        table.lastGameCardList.resize(52);
        for (int i = 0; i < 52; ++i) {
            table.lastGameCardList[static_cast<size_t>(i)] = i;
        }
        data::GameSaveData::Instance()->Save("DataGamePlayingSave", table);
        Restart();
        LoadToGame();
        app->RunFor(2);  // the services come up
        ASSERT_TRUE(game().isPlayingGame) << "the prepared table was restored";
    }

    // Taps the last king onto its foundation and waits for the win dialog to open.
    ui::VexaView* WinWithLastCard() {
        TapCard(*rule().GetSlotByUC(rules::CardAnchor::PLAY_SLOT1_UC)->Peek());
        for (int i = 0; i < 120 && !Dialog("UITipWin"); ++i) {
            app->Step();
        }
        return Dialog("UITipWin");
    }

    // Runs until the ad configuration has fallen back to its defaults (the stand-in's remote
    // configuration never answers) and the ad core has loaded its adverts.
    // `videos`: wait for a rewarded video too.
    void UntilAdsReady(bool videos = true) {
        ads::AdSdk& sdk = *ads::AdSdk::Instance();
        for (int i = 0; i < 40; ++i) {
            if (ads::AdConfig::Instance()->ready && sdk.IsInterstitialReady() &&
                (!videos || sdk.IsVideoReady())) {
                return;
            }
            app->RunFor(0.5);
            SettleNetwork();
        }
        ADD_FAILURE() << "the adverts never became ready";
    }

    // The local network answers on its own thread after real time: before a check that depends
    // on its answers, wait until it owes none and the ad core has handled them.
    void SettleNetwork() {
        platform::adnet::AdNetWorker& worker = platform::adnet::AdNetClient::Instance().worker();
        uint64_t posted = 0;
        do {
            ASSERT_TRUE(worker.WaitIdle(std::chrono::seconds(10))) << "the network still owes answers";
            posted = worker.PostedCount();
            app->Step();
        } while (worker.PostedCount() != posted || ads::AdSdk::HasQueuedActions());
    }

    ui::VexaView* Dialog(const std::string& name) { return control().GetDialog(name); }
    bool Shown(const std::string& name) {
        ui::VexaView* view = Dialog(name);
        return view && view->IsShow();
    }

    // Taps the middle of an element of a dialog, as a player would.
    void TapIn(ui::VexaView* view, const std::string& name) {
        ASSERT_NE(view, nullptr) << name;
        engine::Node* n = engine::Bind(view->node(), name);
        ASSERT_NE(n, nullptr) << name;
        app->Tap(platform::HeadlessApp::ScreenPoint(*n));
        app->Step();
    }
    void PressBackKey() {
        app->Back();
        app->Step();
    }
    bool Active(ui::VexaView* view, const std::string& name) {
        engine::Node* n = view ? engine::Bind(view->node(), name) : nullptr;
        return n && n->activeInHierarchy();
    }
    std::string TextIn(ui::VexaView* view, const std::string& name) {
        auto* text = view ? engine::BindComponent<engine::Text>(view->node(), name) : nullptr;
        return text ? text->text() : "<missing>";
    }

    // The test advert of the local network on screen, or null.
    engine::Node* AdOverlay() { return control().canvasAd->Find("TestAdFullScreen(Clone)"); }

    // Whether the game analytics heard the design event, with that value when one is given.
    static bool Reported(const std::string& event, const std::string& value = "") {
        for (const nlohmann::json& line : AnalyticsLines("gameanalytics")) {
            const std::string id = line.value("id", "");
            if (value.empty() ? id == event || id.rfind(event + ":", 0) == 0 : id == event + ":" + value) {
                return true;
            }
        }
        return false;
    }
    static int Wands() { return data::DataGameUser::Instance()->GetDataGameUser().magicWand; }
};
