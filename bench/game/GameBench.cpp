/*
 * Starts the whole game without a window and times three costs of its interface: a forced redraw
 * of a still table, a frame of a scaling dialog, and the layout of the visible texts. Each
 * benchmark builds its own BenchGame before the timed loop, so start-up and dealing are not
 * measured. BenchGame fills process-wide services and singletons and empties them when destroyed,
 * so two of them must not live at once.
 */
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/MainScene.h"
#include "data/Singletons.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/Services.h"
#include "engine/Tween.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/TextLayout.h"
#include "game/UIControl.h"
#include "game/UIGame.h"
#include "platform/adnet/AdNetClient.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sdl/Fonts.h"
#include "platform/store/SqliteStore.h"
#include "settings/DataSetting.h"
#include "util/VexaLog.h"

namespace {

// The real main scene on a headless engine measuring text with the window's fonts, loaded to
// the game screen with a game dealt, in a temporary folder of its own.
class BenchGame {
public:
    explicit BenchGame(settings::Language language = settings::Language::Engilsh) {
        std::string pattern = (std::filesystem::temp_directory_path() / "klondike-bench-XXXXXX").string();
        folder_ = ::mkdtemp(pattern.data()) ? pattern : std::string(".");
        engine::SetLogEnabled(false);
        util::VexaLog::SetLogType(0);
        engine::SetResources(engine::Resources(KLONDIKE_ASSETS_DIR, KLONDIKE_DATA_DIR, folder_));
        store_ = platform::SqliteStore::Open(folder_ + "/prefs.db");
        engine::GetServices().store = store_.get();
        platform::adnet::AdNetSettings net;
        net.initLatencySeconds = 0;
        net.loadLatencySeconds = 0;
        platform::adnet::AdNetClient::Instance().Reset(net);
        app = std::make_unique<platform::HeadlessApp>(engine::Vec2{720, 1280});
        // The text measurer and the language are set before StartMainScene, so the scene is built
        // with both already in place.
        app->platform().SetTextMeasurer(std::make_unique<platform::TtfTextMeasurer>());
        settings::DataSetting::Instance()->SetLanguage(language);
        app::StartMainScene(app->engine());
        // Steps only until isLogined holds, with 200 frames as the limit; uiGame is tested first
        // because it may still be null in the early frames.
        for (int i = 0; i < 200 && !(control().uiGame && control().uiGame->isLogined); ++i) {
            app->Step();
        }
        control().uiGame->StartGame();
        app->RunFor(6);
    }
    // The order matters: the app goes while its store and singletons still exist, the service
    // pointer is cleared before the store it points to is freed, and the folder is removed once
    // the database is closed. Left to the members' own order, store_ would be destroyed before
    // app.
    ~BenchGame() {
        app.reset();
        data::Singletons::ResetForTests();
        engine::GetServices().store = nullptr;
        store_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    game::UIControl& control() { return *game::UIControl::gUIControl; }

    std::unique_ptr<platform::HeadlessApp> app;

private:
    std::string folder_;
    std::unique_ptr<platform::SqliteStore> store_;
};

// Walks depth first, a node before its children, and appends to out, so calls for several layers
// add up in one list. An inactive node ends the walk for its whole subtree.
void CollectTexts(engine::Node& node, std::vector<engine::Text*>& out) {
    if (!node.activeInHierarchy()) {
        return;
    }
    if (auto* text = node.GetComponent<engine::Text>()) {
        out.push_back(text);
    }
    for (const auto& child : node.children()) {
        CollectTexts(*child, out);
    }
}

// One redraw of the game screen with a game dealt and nothing moving.
void BM_GameScreenRedraw(benchmark::State& state) {
    BenchGame game;
    for (auto _ : state) {
        engine::MarkSceneDirty();
        game.app->Step();
    }
    state.counters["commands"] = static_cast<double>(game.app->engine().lastDrawList().commands.size());
}
BENCHMARK(BM_GameScreenRedraw)->Unit(benchmark::kMicrosecond);

// One frame of a dialog popping in over the game: its root scales on every frame.
void BM_DialogPopInFrame(benchmark::State& state) {
    BenchGame game;
    game.control().ShowTipOption(false);
    game.app->RunFor(1);
    engine::Node* layer = game.control().canvasFloat;
    engine::Node* root = layer && !layer->children().empty() ? layer->children().back().get() : nullptr;
    if (!root) {
        state.SkipWithError("no dialog opened");
        return;
    }
    root->SetScale({0.5f, 0.5f});
    // The tween runs from the scale just set, 0.5, to 1 and jumps back at each restart, so the
    // dialog does not come to rest during the measurement.
    engine::DoScale(root, {1, 1}, 0.25)->SetLoops(-1, engine::LoopType::Restart);
    for (auto _ : state) {
        game.app->Step();
    }
}
BENCHMARK(BM_DialogPopInFrame)->Unit(benchmark::kMicrosecond);

// Laying out every text of the game screen and the options dialog in Japanese at its box; with
// a fresh measurer each time (state.range(0) == 1) no width is known yet.
void BM_CjkScreenLayout(benchmark::State& state) {
    BenchGame game(settings::Language::Japanese);
    game.control().ShowTipOption(false);
    game.app->RunFor(1);
    std::vector<engine::Text*> texts;
    for (engine::Node* layer : game.app->engine().Layers()) {
        CollectTexts(*layer, texts);
    }
    const bool fresh = state.range(0) == 1;
    auto measurer = std::make_unique<platform::TtfTextMeasurer>();
    size_t lines = 0;
    for (auto _ : state) {
        if (fresh) {
            // Building the measurer, and destroying the one before, falls inside the timed part.
            // With the argument 0 one measurer serves all iterations.
            measurer = std::make_unique<platform::TtfTextMeasurer>();
        }
        // Restarted on each pass, so the counter gives the lines of one layout rather than a sum
        // over the iterations.
        lines = 0;
        for (engine::Text* text : texts) {
            const float width = text->wrap() ? text->node()->Size().x : 0;
            const auto runs = engine::ParseMarkup(text->text(), text->fontSize(), text->color());
            lines += engine::LayoutText(runs, text->fontSize(), width, text->lineSpacing(), *measurer).size();
        }
        benchmark::DoNotOptimize(lines);
    }
    state.counters["texts"] = static_cast<double>(texts.size());
    state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_CjkScreenLayout)->ArgName("fresh")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
