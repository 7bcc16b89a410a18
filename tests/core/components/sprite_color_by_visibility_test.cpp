/*
 * Drives SpriteColorByVisibility frame by frame and compares the renderer's colour with one worked
 * out by hand. The tests feed a visibility into the light listener; the tint component turns it
 * into a target between shadowColor and litColor and moves the sprite towards it, by a share of
 * the remaining distance that depends on speed and frame time. Further tests cover a paused clock,
 * a step larger than the whole way, the change made to the collider, and parts that are added late
 * or lacking.
 */
#include "core/components/sprite_color_by_visibility.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/platform/null/null_platform.h"
#include "engine/render/light/light_collider.h"
#include "engine/render/light/light_event_listener.h"
#include "engine/render/sprite_renderer.h"
#include "engine/util/log.h"

namespace {

// Channels are compared one by one, so a failure tells which one is off while the message shows
// both whole colours.
void ExpectColorNear(engine::Color actual, engine::Color expected, float tolerance) {
    EXPECT_NEAR(actual.r, expected.r, tolerance) << actual << " vs " << expected;
    EXPECT_NEAR(actual.g, expected.g, tolerance) << actual << " vs " << expected;
    EXPECT_NEAR(actual.b, expected.b, tolerance) << actual << " vs " << expected;
    EXPECT_NEAR(actual.a, expected.a, tolerance) << actual << " vs " << expected;
}

// A character-like sprite: renderer, listener and collider on one object.
struct LitSprite {
    explicit LitSprite(engine::Runtime& runtime)
        : object(runtime.CreateGameObject("Hero")),
          renderer(object.AddComponent<engine::SpriteRenderer>("Hero")),
          listener(object.AddComponent<engine::LightEventListener>()),
          collider(object.AddComponent<engine::LightCollider>()),
          tint(object.AddComponent<SpriteColorByVisibility>()) {}

    // The references are initialized in the order they are declared here, so object must stay
    // first: the components are added through it.
    engine::GameObject& object;
    engine::SpriteRenderer& renderer;
    engine::LightEventListener& listener;
    engine::LightCollider& collider;
    SpriteColorByVisibility& tint;
};

class SpriteColorByVisibilityTest : public ::testing::Test {
  protected:
    ~SpriteColorByVisibilityTest() override { engine::Time::SetTimeScale(1); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            runtime.RunFrame();
    }

    engine::NullPlatform platform;
    engine::Runtime runtime{platform};
    LitSprite sprite{runtime};
};

TEST_F(SpriteColorByVisibilityTest, EachFrameCoversSpeedTimesDeltaOfTheRemainingDistance) {
    sprite.tint.shadowColor = {0, 0.2f, 0.4f, 0.5f};  // alpha blends too
    sprite.listener.SetVisibility(0);
    float remaining = 1;  // of the way from white to the shadow colour
    for (int frame = 1; frame <= 3; ++frame) {
        runtime.RunFrame();
        // At speed 5 and 1/64 s a frame leaves 59/64 of the distance: 0.9219 after one frame,
        // 0.8499 after two, 0.7835 after three.
        remaining *= 1 - 5.0f / 64;
        engine::Color expected =
            engine::Color::Lerp(engine::Color::White(), sprite.tint.shadowColor, 1 - remaining);
        SCOPED_TRACE(::testing::Message() << "frame " << frame);
        ExpectColorNear(sprite.renderer.color(), expected, 1e-6f);
    }
}

TEST_F(SpriteColorByVisibilityTest, ConvergesToTheColourTheVisibilityAsksFor) {
    struct Case {
        float visibility;
        engine::Color expected;
    };
    sprite.tint.litColor = {1, 0.8f, 0.6f, 1};
    sprite.tint.shadowColor = {0.2f, 0, 0, 0.6f};
    const Case cases[] = {
        {0, {0.2f, 0, 0, 0.6f}},    {1, {1, 0.8f, 0.6f, 1}}, {0.5f, {0.6f, 0.4f, 0.3f, 0.8f}},
        {-3, {0.2f, 0, 0, 0.6f}},  // reports outside 0..1 are clamped
        {1.5f, {1, 0.8f, 0.6f, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "visibility " << c.visibility);
        sprite.listener.SetVisibility(c.visibility);
        // Each case starts from the colour the last one left. After 400 frames (59/64)^400 of that
        // distance remains, far below the tolerance.
        Frames(400);
        ExpectColorNear(sprite.renderer.color(), c.expected, 1e-5f);
    }
}

TEST_F(SpriteColorByVisibilityTest, ALargeStepLandsOnTheTargetAndAPausedClockHolds) {
    sprite.listener.SetVisibility(0);
    engine::Time::SetTimeScale(0);
    Frames(10);
    // The listener already asks for the shadow colour, but ten frames of zero delta cover none of
    // the way, hence the exact comparison.
    EXPECT_EQ(sprite.renderer.color(), engine::Color::White());

    engine::Time::SetTimeScale(1);
    sprite.tint.transitionSpeed = 200;  // 200 / 64 > 1: the step is capped at the whole way
    runtime.RunFrame();
    EXPECT_EQ(sprite.renderer.color(), engine::Color::Black());
}

TEST_F(SpriteColorByVisibilityTest, MakesTheColliderAReceiverOnlyOnItsFirstFrame) {
    // The tint is already attached at this point, so the switch is the work of the first frame and
    // not of AddComponent.
    EXPECT_TRUE(sprite.collider.castsShadow);
    runtime.RunFrame();
    EXPECT_TRUE(sprite.collider.receivesLight);
    EXPECT_FALSE(sprite.collider.castsShadow);
}

TEST(SpriteColorAtSixtyFps, EachFrameCoversAboutATwelfth) {
    engine::NullPlatform platform{engine::NullPlatform::Options{1.0 / 60, {1280, 720}}};
    engine::Runtime runtime{platform};
    LitSprite sprite{runtime};
    sprite.listener.SetVisibility(0);
    runtime.RunFrame();
    // White starts at red 1 and the default shadow colour is black, so 1 - r is the share covered:
    // 5 / 60 = 1/12.
    EXPECT_NEAR(1 - sprite.renderer.color().r, 1.0f / 12, 1e-6f);
}

TEST(SpriteColorPartsLate, PartsAddedAfterItAreFoundOnItsFirstFrame) {
    engine::LogCapture log{engine::LogCapture::Silent};
    engine::NullPlatform platform;
    engine::Runtime runtime{platform};
    engine::GameObject& object = runtime.CreateGameObject("Ghost");
    object.AddComponent<SpriteColorByVisibility>();
    auto& renderer = object.AddComponent<engine::SpriteRenderer>("Ghost");
    object.AddComponent<engine::LightEventListener>().SetVisibility(0);
    runtime.RunFrame();
    EXPECT_LT(renderer.color().r, 1.0f);
    // This has to be checked before 'Bare' exists, whose warning carries the same prefix.
    EXPECT_FALSE(log.ContainsSubstring("[SpriteColorByVisibility]"));

    runtime.CreateGameObject("Bare").AddComponent<SpriteColorByVisibility>();
    runtime.RunFrame();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "[SpriteColorByVisibility] 'Bare' lacks a SpriteRenderer; its colour "
                             "stays as it is"));
}

}  // namespace
