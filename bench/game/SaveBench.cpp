#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "app/MainScene.h"
#include "data/Singletons.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Services.h"
#include "game/UIControl.h"
#include "game/UIGame.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/store/SqliteStore.h"

namespace {

// The real main scene with a dealt game, its store in a temporary folder.
class BenchGame {
public:
    BenchGame() {
        std::string pattern = (std::filesystem::temp_directory_path() / "klondike-bench-XXXXXX").string();
        folder_ = ::mkdtemp(pattern.data()) ? pattern : std::string(".");
        engine::SetLogEnabled(false);
        engine::SetResources(engine::Resources(KLONDIKE_ASSETS_DIR, KLONDIKE_DATA_DIR, folder_));
        store_ = platform::SqliteStore::Open(folder_ + "/prefs.db");
        engine::GetServices().store = store_.get();
        app_ = std::make_unique<platform::HeadlessApp>();
        app::StartMainScene(app_->engine());
        for (int i = 0; i < 60; ++i) {
            app_->Step();
        }
        game().DealNewClassicGame();
        app_->RunFor(3);
    }
    ~BenchGame() {
        app_.reset();
        data::Singletons::ResetForTests();
        engine::GetServices().store = nullptr;
        store_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    game::UIGame& game() { return *game::UIControl::gUIControl->uiGame; }

private:
    std::string folder_;
    std::unique_ptr<platform::SqliteStore> store_;
    std::unique_ptr<platform::HeadlessApp> app_;
};

// The save after a finished move: the table of a fresh deal written into the playing record
// and flushed (one SQLite transaction with fsync).
void BM_SaveAfterMove(benchmark::State& state) {
    BenchGame bench;
    for (auto _ : state) {
        // A move changes the record, as every real move does (an unchanged record is not written).
        bench.game().AddMove(1);
        bench.game().solitaireRule.SaveCardList();
    }
}
BENCHMARK(BM_SaveAfterMove)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
