#include "app/App.h"

#include <chrono>
#include <filesystem>
#include <iostream>
#include <memory>

#include "app/AppFolders.h"
#include "app/AppServices.h"
#include "app/AutoPlayer.h"
#include "app/DeviceLanguage.h"
#include "app/MainScene.h"
#include "app/Timings.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Task.h"
#include "platform/files/Files.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/VirtualAnswers.h"
#include "platform/sdl/Fonts.h"
#include "platform/sdl/RenderToPng.h"
#include "platform/sdl/SdlAudioPlayer.h"
#include "platform/sdl/SdlPlatform.h"
#include "settings/LocalizationPackage.h"

namespace app {
namespace {

// Headless runs without a limit stop after this many frames.
constexpr long kDefaultHeadlessFrames = 60;

engine::Task QuitAfterFrames(engine::Engine& engine, long frames) {
    co_await engine::WaitUntil([&engine, frames] { return engine.time().frameCount >= frames; });
    engine.Quit();
}

// The mixer library is opened off the main thread once the first frame is on screen.
engine::Task LoadMixerAfterFirstFrame(engine::Engine& engine, platform::SdlAudioPlayer& audio) {
    while (engine.framesDrawn() < 1) {
        co_await engine::EndOfFrame();
    }
    audio.LoadMixerSoon();
}

engine::Task QuitAfterSeconds(engine::Engine& engine, double seconds) {
    co_await engine::WaitRealSeconds(seconds);
    engine.Quit();
}

// Seconds the demo player waits after each move in the window, so that a person can follow.
constexpr double kWindowAutoplayPause = 0.35;

// Everything both modes do before the first frame. With --autoplay, the demo player that sends
// its touches through `inject`.
std::unique_ptr<AutoPlayer> Start(engine::Engine& engine, const AppOptions& o, AutoPlayer::Inject inject,
                                  double autoplayPause) {
    if (o.frames) {
        engine.scheduler().Start(QuitAfterFrames(engine, *o.frames));
    }
    if (o.seconds) {
        engine.scheduler().Start(QuitAfterSeconds(engine, *o.seconds));
    }
    StartMainScene(engine);
    if (!o.autoplay) {
        return nullptr;
    }
    auto player = std::make_unique<AutoPlayer>(
        engine, std::move(inject), AutoPlayer::Options{*o.autoplay, autoplayPause, true}, std::cout);
    engine.scheduler().Start(player->Run());
    return player;
}

// After the last frame: the screenshot, when asked for.
int Finish(engine::Engine& engine, const AppOptions& o) {
    if (o.screenshot.empty()) {
        return 0;
    }
    if (!platform::RenderToPng(engine.lastDrawList(), o.screenshot)) {
        std::cerr << "klondike: could not write the screenshot " << o.screenshot << "\n";
        return 1;
    }
    return 0;
}

// The device language goes to the localisation package before the settings start; the settings
// follow it on the first start only.
void HandOverLanguage(const AppOptions& o) {
    settings::LocalizationPackage::Instance()->SetCurrentLanguageCode(o.lang.empty() ? DeviceLanguageCode()
                                                                                     : o.lang);
}

std::unique_ptr<platform::SqliteStore> OpenStore() {
    auto store = platform::SqliteStore::Open(engine::GetResources().PersistentPath(kStoreFile));
    if (!store) {
        std::cerr << "klondike: cannot open the store in " << engine::GetResources().persistentDir() << "\n";
    }
    return store;
}

int RunWindow(const AppOptions& o) {
    std::string error;
    Timings timings(std::cout);
    auto window = platform::SdlPlatform::Create({o.size, "Klondike Solitaire", o.safeArea}, error);
    if (!window) {
        std::cerr << "klondike: no display available (" << error
                  << "); run with --headless to play without a window\n";
        return 1;
    }
    if (o.timings) {
        timings.Mark("window");
    }
    auto store = OpenStore();
    if (!store) {
        return 1;
    }
    auto audio = std::make_unique<platform::SdlAudioPlayer>();
    platform::SdlAudioPlayer& sound = *audio;
    AppServices services(std::move(store), std::move(audio));
    HandOverLanguage(o);
    engine::Engine engine(*window);
    engine.scheduler().Start(LoadMixerAfterFirstFrame(engine, sound));
    platform::SdlPlatform* sdl = window.get();
    const auto player = Start(
        engine, o, [sdl](const engine::InputEvent& e) { sdl->Queue(e); }, kWindowAutoplayPause);
    if (o.timings) {
        engine.scheduler().Start(timings.Follow(engine));
    }
    engine.Run();
    return Finish(engine, o);
}

int RunHeadless(AppOptions o) {
    if (!o.frames && !o.seconds && !o.autoplay) {
        o.frames = kDefaultHeadlessFrames;
    }
    auto store = OpenStore();
    if (!store) {
        return 1;
    }
    AppServices services(std::move(store), std::make_unique<engine::SilentAudioPlayer>());
    HandOverLanguage(o);
    platform::HeadlessApp headless(o.size);
    // The fonts of the window, so that a screenshot lays text out as the window would.
    headless.platform().SetTextMeasurer(std::make_unique<platform::TtfTextMeasurer>());
    if (o.safeArea) {
        headless.platform().SetSafeArea(*o.safeArea);
    }
    // From a whole second, so that the stamps of two runs differ by their start only.
    const platform::VirtualWallClock wallClock(
        headless.platform(), std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()));
    const platform::VirtualAnswers answers(headless.platform(), services.http());
    engine::Engine& engine = headless.engine();
    platform::HeadlessPlatform* virtualScreen = &headless.platform();
    const auto player = Start(
        engine, o, [virtualScreen](const engine::InputEvent& e) { virtualScreen->Queue(e); }, 0);
    while (!engine.quitRequested()) {
        headless.Step();
    }
    return Finish(engine, o);
}

}  // namespace

int RunApp(const AppOptions& o) {
    if (!o.dataDir.empty() && !std::filesystem::is_directory(o.dataDir)) {
        std::cerr << "klondike: the data folder " << o.dataDir << " does not exist\n";
        return 2;
    }
    if (o.seed) {
        engine::GetRandom().Seed(*o.seed);
    }
    if (o.autoplay) {
        // The demo's lines are the output; the game's log would bury them (errors still show).
        engine::SetLogSink([](engine::LogLevel level, const std::string& text) {
            if (level == engine::LogLevel::Error) {
                std::cerr << text << "\n";
            }
        });
    }
    const std::string persistent = o.persistentDir.empty() ? DefaultPersistentDir() : o.persistentDir;
    if (!platform::CreateDirectories(persistent)) {
        std::cerr << "klondike: cannot create the persistent folder " << persistent << "\n";
        return 1;
    }
    // What writes killed midway left beside the kept files.
    platform::RemoveStaleTemporariesIn(persistent);
    const ResourceDirs dirs = DefaultResourceDirs();
    engine::SetResources(
        engine::Resources(dirs.assets, o.dataDir.empty() ? dirs.data : o.dataDir, persistent, dirs.art));
    return o.headless ? RunHeadless(o) : RunWindow(o);
}

}  // namespace app
