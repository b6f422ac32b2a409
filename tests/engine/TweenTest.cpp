/*
 * Checks tweens on a node, from creation through delay, loops and completion to being killed, and
 * the easing curves beneath them. The fixture makes one card on a layer; tests create a tween on
 * it, advance the headless app in frames of 1/60 s and compare the card's values. End values are
 * compared exactly, since a finished tween must land on its target. The last tests cover a target
 * that is already destroyed and callbacks that throw.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/Engine.h"
#include "platform/headless/HeadlessPlatform.h"
#include "support/LogCapture.h"

namespace {

using engine::Vec2;

class TweenTest : public ::testing::Test {
protected:
    platform::HeadlessApp app;
    engine::Engine& e = app.engine();
    engine::Node* layer = e.CreateLayer("layer", 0);
    engine::Node* card = layer->CreateChild("card");
};

// 0.23 s is 13.8 frames, so the tween is still running after 13 and ends in the 14th. After 13
// frames it has covered 13 / 60 / 0.23, or about 94 percent, of the way: x is about 216.7.
TEST_F(TweenTest, AMoveOfPoint23SecondsEndsOnItsFourteenthFrame) {
    bool done = false;
    long doneFrame = 0;
    engine::DoLocalMove(card, {230, 0}, 0.23)->SetEase(engine::Ease::Linear).OnComplete([&] {
        done = true;
        doneFrame = e.time().frameCount;
    });
    const long created = e.time().frameCount;
    app.StepFrames(13);
    EXPECT_FALSE(done);
    EXPECT_NEAR(card->position().x, 13.0 / 60 / 0.23 * 230, 0.01);
    app.Step();
    EXPECT_TRUE(done);
    EXPECT_EQ(doneFrame, created + 14);
    EXPECT_EQ(card->position(), Vec2(230, 0));
}

// After 0.55 s the tween is halfway through its 0.1 s. Starting from 50 it stands near 75, whereas
// a start value read at creation would put it near 50.
TEST_F(TweenTest, DelayReadsStartValuesWhenItStarts) {
    bool started = false;
    engine::DoLocalMove(card, {100, 0}, 0.1)->SetDelay(0.5).SetEase(engine::Ease::Linear).OnStart([&] {
        started = true;
    });
    app.RunFor(0.25);
    card->SetPosition({50, 0});  // moved by someone else during the delay
    app.RunFor(0.2);
    EXPECT_FALSE(started);
    EXPECT_EQ(card->position(), Vec2(50, 0));
    app.RunFor(0.1);
    EXPECT_TRUE(started);
    EXPECT_GT(card->position().x, 50);
    app.RunFor(0.1);
    EXPECT_EQ(card->position(), Vec2(100, 0));
}

// The first loop scales up to 2 and the second runs back to 1. Completion is reported once for
// both loops together.
TEST_F(TweenTest, YoyoLoopsEndWhereTheyBegan) {
    int completions = 0;
    engine::DoScale(card, {2, 2}, 0.1)->SetLoops(2, engine::LoopType::Yoyo).OnComplete([&] {
        ++completions;
    });
    app.RunFor(0.1);
    EXPECT_NEAR(card->scale().x, 2, 0.05);
    app.RunFor(0.2);
    EXPECT_EQ(card->scale(), Vec2(1, 1));
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEnd) {
    bool done = false;
    auto t = engine::DoRotate(card, 90, 1.0);
    t->OnComplete([&] { done = true; });
    app.StepFrames(2);
    // With true, Kill sets the end value and calls the completion callback before it returns, so
    // no frame is needed.
    t->Kill(true);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(card->rotation(), 90);
}

TEST_F(TweenTest, DestroyingTheNodeKillsItsTweensWithoutCallbacks) {
    bool done = false;
    engine::DoLocalMove(card, {100, 100}, 0.3)->OnComplete([&] { done = true; });
    engine::DoLocalPath(card, {{10, 10}, {20, 0}}, 0.3);
    app.StepFrames(3);
    EXPECT_EQ(e.tweens().CountFor(card), 2);
    card->Destroy();
    // Both tweens are gone as soon as the node is destroyed, and no later frame can report a
    // completion.
    EXPECT_EQ(e.tweens().CountFor(card), 0);
    app.RunFor(0.5);
    EXPECT_FALSE(done);
}

// The path begins at the card's own position (0, 0), so it is 100 + 100 = 200 units long. Half the
// time covers 100 units, which is the corner at (100, 0).
TEST_F(TweenTest, PathMovesAtConstantSpeedThroughItsPoints) {
    engine::DoLocalPath(card, {{100, 0}, {100, 100}}, 1.0)->SetEase(engine::Ease::Linear);
    app.RunFor(0.5);
    EXPECT_NEAR(card->position().x, 100, 2);
    EXPECT_NEAR(card->position().y, 0, 2);
    app.RunFor(0.5);
    EXPECT_EQ(card->position(), Vec2(100, 100));
}

TEST(EasingTest, CurvesStartAtZeroEndAtOneAndBendBetween) {
    // The loop takes InOutBounce as the last curve; one added behind it in the enum would go
    // untested.
    for (int i = 0; i <= static_cast<int>(engine::Ease::InOutBounce); ++i) {
        const auto ease = static_cast<engine::Ease>(i);
        EXPECT_NEAR(engine::Evaluate(ease, 0), 0, 1e-5) << i;
        EXPECT_NEAR(engine::Evaluate(ease, 1), 1, 1e-5) << i;
        // Catches a curve that reaches 1 by a jump at the very end.
        EXPECT_NEAR(engine::Evaluate(ease, 0.999f), 1, 0.05) << i;
    }
    const struct {
        engine::Ease ease;
        float half;
    } halfway[] = {
        {engine::Ease::InQuad, 0.25f}, {engine::Ease::OutQuad, 0.75f}, {engine::Ease::OutCubic, 0.875f}};
    for (const auto& c : halfway) {
        EXPECT_NEAR(engine::Evaluate(c.ease, 0.5f), c.half, 1e-5) << static_cast<int>(c.ease);
    }
    // This curve overshoots its target, so users of the value must accept more than 1.
    EXPECT_GT(engine::Evaluate(engine::Ease::OutBack, 0.7f), 1.0f);
    engine::Ease parsed;
    EXPECT_TRUE(engine::ParseEase("OutQuad", &parsed));
    EXPECT_EQ(parsed, engine::Ease::OutQuad);
    EXPECT_FALSE(engine::ParseEase("Wobbly", &parsed));
}

// Callers still get a tween object on which they can set callbacks, but it is inactive from the
// start and is not counted by the engine.
TEST_F(TweenTest, ATweenOnADestroyedNodeIsBornDead) {
    card->Destroy();
    bool fired = false;
    engine::TweenPtr delay = engine::DoDelay(card, 0.1, [&] { fired = true; });
    engine::TweenPtr move = engine::DoLocalMove(card, {100, 0}, 0.1);
    move->OnComplete([&] { fired = true; });
    EXPECT_FALSE(delay->IsActive());
    EXPECT_FALSE(move->IsActive());
    app.RunFor(0.3);
    EXPECT_FALSE(fired);
    EXPECT_EQ(e.tweens().Count(), 0u);
}

TEST_F(TweenTest, AThrowingCallbackIsLoggedAndTheOtherTweensGoOn) {
    LogCapture capture;
    bool later = false;
    engine::DoDelay(layer, 0.1, [] { throw std::runtime_error("boom"); });
    // The value setter throws while the tween is running, which is logged differently from a throw
    // in a completion callback.
    engine::DoFloat(
        layer, [] { return 0.0f; }, [](float) { throw std::runtime_error("bad value"); }, 1, 0.1);
    engine::DoDelay(layer, 0.1, [&] { later = true; });
    app.RunFor(0.2);
    EXPECT_TRUE(later);
    EXPECT_TRUE(capture.Contains("tween completion callback failed: boom"));
    EXPECT_TRUE(capture.Contains("tween failed: bad value"));
    // The failing tweens have been removed too, so they do not throw again in later frames.
    EXPECT_EQ(e.tweens().Count(), 0u);
}

}  // namespace
