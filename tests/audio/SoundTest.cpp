/*
 * Runs the sound code in a headless game and checks which effects and music reach the audio
 * player. The fixture writes small effect files into a temporary data folder, points the engine's
 * resources there and installs a recording player as the audio service. Tests then trigger sounds
 * through the manager, the settings-aware helper, a button or a scene player, and compare the
 * recorded names. Simulated time decides when an effect has ended and its player is free again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "SoundFiles.h"
#include "audio/EffectTable.h"
#include "audio/PlayAudio.h"
#include "audio/ScenePlayer.h"
#include "audio/SoundManager.h"
#include "audio/UIButton.h"
#include "engine/Audio.h"
#include "engine/Resources.h"
#include "engine/widgets/Image.h"
#include "platform/headless/HeadlessPlatform.h"
#include "settings/DataSetting.h"
#include "support/TestEnv.h"

namespace {

using audio::SoundManager;

// Counts the effects it is asked to play, by name, in order.
class CountingAudioPlayer : public engine::SilentAudioPlayer {
public:
    void PlayEffect(const std::string& name, float volume) override {
        // The base class keeps its own count, effectsPlayed, which the tests read next to the list
        // of names.
        SilentAudioPlayer::PlayEffect(name, volume);
        played.push_back(name);
    }
    std::vector<std::string> played;
};

// A running headless game whose data folder holds the eleven effects; every one lasts 0.5 s
// except the victory phrase (2 s).
class SoundTest : public TestEnv {
protected:
    SoundTest() : previous_(engine::GetResources()) {
        std::filesystem::create_directories(File("data/Sound"));
        for (const std::string& file : audio::EffectFiles()) {
            const double seconds = file == "g_victory.wav" ? 2 : 0.5;
            std::ofstream(File("data/Sound/" + file), std::ios::binary)
                << (file.ends_with(".mp3") ? sound_files::Mp3(seconds) : sound_files::Wav(seconds));
        }
        // The resources are global, so the earlier ones are copied into previous_ first and put
        // back by the destructor.
        engine::SetResources(engine::Resources(KLONDIKE_ASSETS_DIR, File("data"), File("persistent")));
        engine::GetServices().audio = &player;
    }
    ~SoundTest() override {
        // The service holds a plain pointer to the member player, so it is cleared before that
        // member is destroyed.
        engine::GetServices().audio = nullptr;
        engine::SetResources(previous_);
    }
    // The manager after its first frame, when its effects are prepared.
    SoundManager& sounds() {
        // The instance is fetched before the step so that it exists when the frame runs; later
        // calls just advance one more frame.
        SoundManager* manager = SoundManager::Instance();
        app.Step();
        return *manager;
    }

    engine::Resources previous_;
    CountingAudioPlayer player;
    platform::HeadlessApp app;
};

TEST_F(SoundTest, EffectsPlayByShortNameFromTheSoundFolder) {
    sounds().PlaySound("ui_getgift");
    sounds().PlaySound("se_placecard");
    sounds().PlaySound("se_unknown");
    sounds().PlaySound("se_placecard.wav");
    // The short name finds its file whatever the extension. An unknown name and a name given with
    // its extension both play nothing.
    EXPECT_EQ(player.played, (std::vector<std::string>{"Sound/ui_getgift.mp3", "Sound/se_placecard.wav"}));
    EXPECT_EQ(sounds().AudioFileList().size(), 11u);
}

TEST_F(SoundTest, AMissingFileIsReportedAndPlaysNothing) {
    // The file has to go before the first sounds() call, since that frame prepares the effects.
    std::filesystem::remove(File("data/Sound/se_newdeal.wav"));
    sounds().PlaySound("se_newdeal");
    sounds().PlaySound("se_drawcard1");
    EXPECT_TRUE(log.Contains("sound missing: Sound/se_newdeal.wav"));
    EXPECT_EQ(player.played, (std::vector<std::string>{"Sound/se_drawcard1.wav"}));
}

TEST_F(SoundTest, BusyPlayersAreAddedAndIdleOnesReused) {
    SoundManager& manager = sounds();
    for (const std::string& file : audio::EffectFiles()) {
        manager.PlaySound(audio::ShortName(file));
    }
    // All eleven effects start without time passing, so none can share a player.
    EXPECT_EQ(manager.PlayerCount(), 11u);
    EXPECT_EQ(player.effectsPlayed, 11);

    // After 1 s only the victory phrase still plays.
    app.RunFor(1.0);
    // Ten players are idle by now and take these ten clicks. The next click finds all eleven busy
    // and adds a twelfth, which makes 11 + 10 + 1 = 22 effects in total.
    for (int i = 0; i < 10; ++i) {
        manager.PlaySound("se_btnclick");
    }
    EXPECT_EQ(manager.PlayerCount(), 11u);
    manager.PlaySound("se_btnclick");
    EXPECT_EQ(manager.PlayerCount(), 12u);
    EXPECT_EQ(player.effectsPlayed, 22);
}

TEST_F(SoundTest, PlayAudioFollowsTheSoundSetting) {
    sounds();
    settings::DataSetting::Instance()->SetGameSound(false);
    log.lines.clear();
    audio::PlayAudio("se_newdeal");
    EXPECT_EQ(player.effectsPlayed, 0);
    settings::DataSetting::Instance()->SetGameSound(true);
    audio::PlayAudio("se_newdeal");
    audio::PlayAudio("nothing_like_it");
    EXPECT_EQ(player.played, (std::vector<std::string>{"Sound/se_newdeal.wav"}));
}

TEST_F(SoundTest, SoundOffDoesNotCreateTheEffectPlayer) {
    settings::DataSetting::Instance()->SetGameSound(false);
    // Drops the lines logged so far, so the check below sees only what PlayAudio causes.
    log.lines.clear();
    audio::PlayAudio("se_newdeal");
    EXPECT_FALSE(log.Contains("SoundManager"));
    EXPECT_EQ(player.effectsPlayed, 0);
}

TEST_F(SoundTest, EnabledButtonClicksBeforeItsActionDisabledOneDoesNothing) {
    sounds();
    engine::Node* layer = app.engine().CreateLayer("layer", 0);
    engine::Node* node = layer->CreateChild("button");
    node->SetSizeDelta({200, 100});
    node->AddComponent<engine::Image>();
    auto* button = node->AddComponent<audio::UIButton>();
    std::vector<std::string> seen;
    // The listener records how many effects had played when it ran, so "after 1 clicks" proves
    // that the sound came before the action.
    button->AddListener(
        [&] { seen.push_back("action after " + std::to_string(player.effectsPlayed) + " clicks"); });
    app.Step();
    const engine::Vec2 centre = platform::HeadlessApp::ScreenPoint(*node);

    button->SetInteractable(false);
    app.Tap(centre);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(player.effectsPlayed, 0);

    button->SetInteractable(true);
    app.Tap(centre);
    EXPECT_EQ(seen, (std::vector<std::string>{"action after 1 clicks"}));
    EXPECT_EQ(player.played, (std::vector<std::string>{"Sound/se_btnclick.wav"}));
}

TEST_F(SoundTest, MusicPlayerStartsAndStopsWithItsSwitch) {
    auto* music = app.engine().scene().CreateChild("mAudioMusicNormal")->AddComponent<audio::ScenePlayer>();
    // A looping clip is played as music, while the non-looping one further down goes out as an
    // effect and leaves the music silent.
    music->Load(nlohmann::json{{"clip", "Sound/bgm_main.mp3"}, {"loop", true}});
    EXPECT_FALSE(player.MusicPlaying());
    music->SetOn(true);
    EXPECT_EQ(player.music, "Sound/bgm_main.mp3");
    music->SetOn(false);
    EXPECT_FALSE(player.MusicPlaying());
    music->SetOn(true);
    // Destroying the node while the switch is on must stop the music too.
    music->node()->Destroy();
    EXPECT_FALSE(player.MusicPlaying());

    auto* once = app.engine().scene().CreateChild("mAudioSound")->AddComponent<audio::ScenePlayer>();
    once->Load(nlohmann::json{{"clip", "Sound/se_achievement.wav"}, {"loop", false}});
    once->SetOn(true);
    // Switching on what is already on must not play the clip a second time.
    once->SetOn(true);
    EXPECT_EQ(player.played, (std::vector<std::string>{"Sound/se_achievement.wav"}));
    EXPECT_FALSE(player.MusicPlaying());
}

}  // namespace
