/*
 * Spins an object with a Rotator through a counted number of frames and compares the angle its
 * transform ends with. One helper builds the object, runs the frames and returns the angle; the
 * tests vary the speed, the start angle and the time scale.
 */
#include "core/components/rotator.h"

#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/platform/null/null_platform.h"

namespace {

class RotatorTest : public ::testing::Test {
  protected:
    // The time scale is static state, so a value set in one test would carry over into the next.
    ~RotatorTest() override { engine::Time::SetTimeScale(1); }

    // Steps of 1/64 s keep every angle below exact.
    float RotationAfterFrames(engine::Vec3 speed, int frames, float startAngle = 0) {
        engine::GameObject& spinner = runtime.CreateGameObject("spinner");
        spinner.transform().SetLocalRotation(startAngle);
        spinner.AddComponent<Rotator>().rotationSpeed = speed;
        for (int i = 0; i < frames; ++i)
            runtime.RunFrame();
        return spinner.transform().localRotation();
    }

    engine::NullPlatform platform;
    engine::Runtime runtime{platform};
};

TEST_F(RotatorTest, TurnsAboutZByScaledTimeEachFrame) {
    EXPECT_FLOAT_EQ(RotationAfterFrames({0, 0, 90}, 16), 22.5f);
    EXPECT_FLOAT_EQ(RotationAfterFrames({0, 0, 90}, 16, 10), 32.5f);
}

TEST_F(RotatorTest, FollowsTheTimeScale) {
    engine::Time::SetTimeScale(0.5f);
    EXPECT_FLOAT_EQ(RotationAfterFrames({0, 0, 90}, 16), 11.25f);
    engine::Time::SetTimeScale(0);
    EXPECT_FLOAT_EQ(RotationAfterFrames({0, 0, 90}, 16, 45), 45.0f);
}

TEST_F(RotatorTest, KeepsTheAngleInOneTurn) {
    // 16 frames make 0.25 s, and -22.5 degrees comes back as 337.5. 48 frames make 0.75 s, and 540
    // comes back as 180.
    EXPECT_FLOAT_EQ(RotationAfterFrames({0, 0, -90}, 16), 337.5f);
    EXPECT_FLOAT_EQ(RotationAfterFrames({0, 0, 720}, 48), 180.0f);
}

TEST_F(RotatorTest, SpeedsAboutXAndYLeaveA2DTransformAlone) {
    EXPECT_FLOAT_EQ(RotationAfterFrames({90, -45, 0}, 16, 30), 30.0f);
}

}  // namespace
