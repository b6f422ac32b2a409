/*
 * Times a single headless step under a steady load: each task goes back to waiting and each tween
 * loops without end, so the load set up before the timed loop is still there after it, and the two
 * counters read afterwards report it.
 */
#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "platform/headless/HeadlessPlatform.h"

namespace {

class Box : public engine::Component {
public:
    void Draw(engine::DrawContext& ctx) const override {
        ctx.FillRect(node()->LocalRect(), engine::Color::White());
    }
};

engine::Task Ticker() {
    for (;;) {
        co_await engine::WaitSeconds(0.01);
    }
}

// One headless frame with 200 running tweens (on 200 drawn nodes) and 100 tasks waiting.
void BM_FrameWith200TweensAnd100Tasks(benchmark::State& state) {
    platform::HeadlessApp app;
    engine::Engine& e = app.engine();
    engine::Node* layer = e.CreateLayer("layer", 0);
    std::vector<engine::Node*> nodes;
    for (int i = 0; i < 200; ++i) {
        engine::Node* n = layer->CreateChild("n");
        n->AddComponent<Box>();
        nodes.push_back(n);
    }
    for (int i = 0; i < 100; ++i) {
        layer->StartTask(Ticker());
    }
    for (size_t i = 0; i < nodes.size(); ++i) {
        // Endless loops over a duration of 1e6 keep the tween from completing, however many
        // iterations the benchmark library chooses to run.
        engine::DoLocalMove(nodes[i], {static_cast<float>(i), 300}, 1e6)
            ->SetLoops(-1, engine::LoopType::Yoyo);
    }
    for (auto _ : state) {
        app.Step();
    }
    state.counters["tweens"] = static_cast<double>(e.tweens().Count());
    state.counters["tasks"] = static_cast<double>(e.scheduler().Count());
}
BENCHMARK(BM_FrameWith200TweensAnd100Tasks);

}  // namespace

BENCHMARK_MAIN();
