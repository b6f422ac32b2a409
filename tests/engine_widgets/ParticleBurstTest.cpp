/*
 * Follows one particle burst through its life: idle, playing, ended and played again. The setup
 * fields are filled first, Play creates the particles, and the frames after it draw and age them.
 */
#include <gtest/gtest.h>

#include "WidgetTestApp.h"
#include "engine/widgets/ParticleBurst.h"

namespace {

TEST(ParticleBurstTest, ABurstDrawsItsParticlesForItsLifetimeAndPlaysAgain) {
    WidgetTestApp w;
    engine::Node* n = w.Box(w.layer, "effect", {0, 0}, {96, 132});
    auto* burst = n->AddComponent<engine::ParticleBurst>();
    burst->sprites = {"UI/particle_heart", "UI/particle_spark"};
    burst->flash = "UI/particle_glow";
    burst->count = 10;
    burst->lifetime = 0.5f;
    w.app.Step();
    EXPECT_TRUE(w.app.engine().lastDrawList().commands.empty()) << "nothing before it plays";

    burst->Play();
    EXPECT_EQ(burst->particleCount(), 10u);
    w.app.Step();
    w.app.Step();
    w.app.Step();
    const auto& commands = w.app.engine().lastDrawList().commands;
    ASSERT_FALSE(commands.empty());
    EXPECT_EQ(commands.front().image, "UI/particle_glow") << "the flash lies behind the particles";
    // At least six quads, the first being the flash, so five or more particles are visible by now.
    EXPECT_GT(commands.size(), 5u);
    EXPECT_TRUE(burst->playing());

    // 0.6 seconds alone outlast the lifetime of 0.5, whatever time the three steps took.
    w.app.RunFor(0.6);
    EXPECT_FALSE(burst->playing());
    EXPECT_FALSE(w.app.engine().tweens().HasActive()) << "an ended burst keeps no frame loop busy";
    burst->Play();
    EXPECT_TRUE(burst->playing());
}

}  // namespace
