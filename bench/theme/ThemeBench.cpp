#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <fstream>

#include "artsheet/TableScene.h"
#include "platform/sdl/PictureCache.h"
#include "platform/sdl/SdlRenderer.h"
#include "theme/UISpritePool.h"

namespace {

// Resident memory of the process in bytes.
double ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

// The software renderer of screenshots drawing a 720 x 1280 table: 52 cards face up in the
// seven columns over the green felt. The first frame decodes and resamples every picture; the
// measured frames are the steady state, as every later frame of the game.
void BM_SoftwareFrameOfAFullTable(benchmark::State& state) {
    artsheet::TableScene scene({720, 1280}, 1);
    scene.Lay({{6, "Ks Qh Jc Td 9s 8h 7c 6d"},
               {7, "Kh Qs Jd Tc 9h 8s 7d 6c"},
               {8, "Kc Qd Js Th 9c 8d 7s 6h"},
               {9, "Kd Qc Jh Ts 9d 8c 7h"},
               {10, "6s 5h 4c 3d 2s Ah 5c"},
               {11, "4d 3s 2h Ac 5d 4s 3h"},
               {12, "2c Ad 5s 4h 3c 2d As"}});
    scene.Settle();
    const engine::DrawList& list = scene.app.engine().lastDrawList();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        platform::SdlRenderer drawer(renderer);
        drawer.Draw(list);
        SDL_RenderFlush(renderer);
        for (auto _ : state) {
            drawer.Draw(list);
            SDL_RenderFlush(renderer);
        }
        state.counters["commands"] = static_cast<double>(list.commands.size());
        state.counters["textures"] = static_cast<double>(drawer.pictureTextureCount());
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_SoftwareFrameOfAFullTable)->Unit(benchmark::kMillisecond);

// Reading and decoding one full-size background, and resampling it to a 720 x 1280 screen.
void BM_LoadOneBackground(benchmark::State& state) {
    for (auto _ : state) {
        platform::PictureCache cache(64u << 20);
        platform::SurfacePtr picture = cache.Get("bg/bg1");
        if (!picture) {
            state.SkipWithError("bg/bg1 is missing: build game_data first");
            break;
        }
        benchmark::DoNotOptimize(platform::Resample(picture.get(), 720, 1280));
    }
}
BENCHMARK(BM_LoadOneBackground)->Unit(benchmark::kMillisecond);

// Resident memory with every picture of the "UI" set decoded.
void BM_ResidentMemoryWithTheInterfaceSet(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        const double before = ResidentBytes();
        state.ResumeTiming();
        platform::PictureCache cache(512u << 20);
        size_t decoded = 0;
        for (const std::string& name : theme::UISpritePool::ListPictures("UI")) {
            decoded += cache.Get(name) ? 1 : 0;
        }
        state.PauseTiming();
        state.counters["pictures"] = static_cast<double>(decoded);
        state.counters["decoded_MB"] = static_cast<double>(cache.bytes()) / (1 << 20);
        state.counters["rss_growth_MB"] = (ResidentBytes() - before) / (1 << 20);
        state.counters["rss_MB"] = ResidentBytes() / (1 << 20);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ResidentMemoryWithTheInterfaceSet)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
