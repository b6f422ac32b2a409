/*
 * Drives the table rules on a headless engine, timing frames with all cards moving and complete
 * auto-play runs from a fixed layout. BenchTable connects the rule, its host and the slot
 * positions once; Lay then clears the table and fills it from short card names, so a single
 * BenchTable serves many games. The host's win flag tells that a run has ended, and Lay lowers it
 * before the next one.
 */
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "data/Singletons.h"
#include "engine/Log.h"
#include "engine/Services.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/store/SqliteStore.h"
#include "rules/RecordingHost.h"

namespace {

// A headless table with its own store in a temporary folder.
class BenchTable {
public:
    BenchTable() {
        std::string pattern = (std::filesystem::temp_directory_path() / "klondike-bench-XXXXXX").string();
        folder_ = ::mkdtemp(pattern.data()) ? pattern : std::string(".");
        store_ = platform::SqliteStore::Open(folder_ + "/prefs.db");
        engine::GetServices().store = store_.get();
        engine::SetLogEnabled(false);
        engine::Node* layer = app.engine().CreateLayer("CanvasTable", 0);
        table = layer->CreateChild("tableParent");
        host.owner = table;
        host.rule = &rule;
        rule.Init(table, host);
        Anchor(*rule.deckSlot, {300, 560});
        Anchor(*rule.drawSlot, {160, 560});
        for (int i = 0; i < 4; ++i) {
            Anchor(*rule.winSlot[i], {-300 + 100.0f * i, 560});
        }
        // Seven columns 100 apart, from x = -300 to x = 300; the four win slots above use the same
        // step and end at x = 0.
        for (int i = 0; i < 7; ++i) {
            Anchor(*rule.playSlot[i], {-300 + 100.0f * i, 380});
        }
        app.Step();
    }
    ~BenchTable() {
        data::Singletons::ResetForTests();
        // Members are destroyed after this body, so the services' pointer to the store is cleared
        // while store_ is still alive.
        engine::GetServices().store = nullptr;
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    // Lays out piles named "c1".."c7" and "stock" from cards like "Ks" (all face up but the stock).
    void Lay(const std::vector<std::pair<int, std::string>>& piles) {
        rule.Clear();
        rule.history.Clear();
        // As the game screen's ClearData: a cleared table accepts input again.
        host.win = false;
        host.autoPlay = false;
        host.canClick = true;
        host.score = host.moves = 0;
        for (const auto& [uc, cards] : piles) {
            std::istringstream tokens(cards);
            std::string card;
            std::vector<table::UICard*> list;
            while (tokens >> card) {
                // The position in the string plus one: "Td" has T at 9, so rank 10, and d at 3, so
                // suit 4. A letter outside the two strings would give 0, so piles must be spelled
                // with these letters alone.
                const int rank = static_cast<int>(std::string("A23456789TJQK").find(card[0])) + 1;
                const int suit = static_cast<int>(std::string("shcd").find(card[1])) + 1;
                table::UICard* c = rule.CardByCode(rules::CardCode(suit, rank));
                c->Flip(uc != 0, false);
                c->SetCardActive(true);
                list.push_back(c);
            }
            rule.GetSlotByUC(uc)->AddCards(list);
            rule.GetSlotByUC(uc)->SetRefresh();
        }
    }

    platform::HeadlessApp app;
    RecordingHost host;
    rules::DataSolitaireRule rule;
    engine::Node* table = nullptr;

private:
    void Anchor(rules::UISlot& slot, engine::Vec2 at) {
        engine::Node* anchor = table->CreateChild("anchor");
        anchor->SetPosition(at);
        slot.SetParent(anchor);
    }

    std::string folder_;
    std::unique_ptr<platform::SqliteStore> store_;
};

// One frame of the loop while all 52 cards fly.
void BM_FrameWith52CardsInFlight(benchmark::State& state) {
    BenchTable t;
    bool outward = false;
    auto launch = [&] {
        outward = !outward;
        for (size_t i = 0; i < t.rule.allCards.size(); ++i) {
            const float x = outward ? 300.0f : -300.0f;
            t.rule.allCards[i]->Move({x, 400.0f - 10.0f * static_cast<float>(i)}, 3600.0);
        }
    };
    launch();
    // The moves are launched once, and this first step is left out of the timing, so the measured
    // frames do not include the start of the flight.
    t.app.Step();
    for (auto _ : state) {
        t.app.Step();
    }
    state.counters["tweens"] = static_cast<double>(t.app.engine().tweens().Count());
}
BENCHMARK(BM_FrameWith52CardsInFlight);

// A whole auto-complete, on the virtual clock, from a table whose columns are all face up and
// whose stock holds the aces.
void BM_AutoCompleteFromAFaceUpTable(benchmark::State& state) {
    BenchTable t;
    double virtualSeconds = 0;
    long frames = 0;
    for (auto _ : state) {
        // The four columns hold 48 cards from king to two and the stock holds the four aces, so
        // nothing can go up to a win slot until an ace is drawn. Laying the table is part of the
        // timed iteration.
        t.Lay({{6, "Ks Qh Jc Td 9s 8h 7c 6d 5s 4h 3c 2d"},
               {7, "Kh Qs Jd Tc 9h 8s 7d 6c 5h 4s 3d 2c"},
               {8, "Kc Qd Js Th 9c 8d 7s 6h 5c 4d 3s 2h"},
               {9, "Kd Qc Jh Ts 9d 8c 7h 6s 5d 4c 3h 2s"},
               {0, "Ad Ac Ah As"}});
        for (rules::UIPlaySlot* play : t.rule.playSlot) {
            play->RecordOpenCard();
        }
        // Clock and frame count run on from one iteration to the next, so each run adds only its
        // difference.
        const long startFrame = t.app.engine().time().frameCount;
        const double start = t.app.engine().time().time;
        t.host.BtnAutoPlay();
        // The limit of 100000 frames turns a run that does not win into an error instead of an
        // endless loop.
        for (int frame = 0; frame < 100000 && !t.host.win; ++frame) {
            t.app.Step();
        }
        if (!t.host.win) {
            state.SkipWithError("auto-complete did not finish");
            break;
        }
        frames += t.app.engine().time().frameCount - startFrame;
        virtualSeconds += t.app.engine().time().time - start;
    }
    state.counters["virtual_s"] = benchmark::Counter(virtualSeconds, benchmark::Counter::kAvgIterations);
    state.counters["frames"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    // Lay clears the history, so this is the length of the last run alone, while the two counters
    // above are averages per iteration.
    state.counters["moves"] = static_cast<double>(t.rule.history.moveList.size());
}
BENCHMARK(BM_AutoCompleteFromAFaceUpTable)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
