/*
 * Checks how FallbackHapticProvider turns presets, continuous pulses and stops into rumble calls,
 * which a NullPlatform records for the tests to read back. The provider is given no platform, so
 * its calls arrive there through the runtime built around it. ExpectRumble compares one recorded
 * call and expects equal strength on both frequencies.
 */
#include "core/haptics/fallback_haptic_provider.h"

#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/platform/null/null_platform.h"

using Haptics::HapticType;

namespace {

class FallbackHapticProviderTest : public ::testing::Test {
  protected:
    FallbackHapticProviderTest() { platform.SetRumbleDevice(true); }

    void ExpectRumble(size_t index, float strength, int milliseconds) const {
        ASSERT_LT(index, platform.RumbleCalls().size());
        const auto& call = platform.RumbleCalls()[index];
        EXPECT_FLOAT_EQ(call.lowFrequency, strength);
        EXPECT_FLOAT_EQ(call.highFrequency, strength);
        EXPECT_EQ(call.milliseconds, milliseconds);
    }

    engine::NullPlatform platform;
    // Declared after platform because it is constructed from it; destruction runs in reverse, so
    // the platform outlives the runtime.
    engine::Runtime runtime{platform};
    FallbackHapticProvider provider;
};

TEST_F(FallbackHapticProviderTest, PresetsRumbleWithTheirDurationAndAShareOfFullStrength) {
    provider.Play(HapticType::Heavy);
    provider.Play(HapticType::SkillCharge);
    provider.Play(HapticType::None);

    ASSERT_EQ(platform.RumbleCalls().size(), 3u);
    ExpectRumble(0, 1.0f, 70);
    ExpectRumble(1, 80.0f / 255.0f, 20);
    ExpectRumble(2, 120.0f / 255.0f, 30);
}

// 10 ms is raised to 20 and intensity 0 becomes 1/255, so the weakest pulse is not a stop; 62.5 ms
// ends as 62 and intensity 2 is capped at full strength.
TEST_F(FallbackHapticProviderTest, ContinuousUsesTheSameRoundingAsThePhone) {
    provider.PlayContinuous(0.01f, 0.0f, 1.0f);
    provider.PlayContinuous(0.0625f, 2.0f, 0.0f);

    ASSERT_EQ(platform.RumbleCalls().size(), 2u);
    ExpectRumble(0, 1.0f / 255.0f, 20);
    ExpectRumble(1, 1.0f, 62);
}

TEST_F(FallbackHapticProviderTest, StopIsAZeroStrengthRumble) {
    provider.Stop();
    ASSERT_EQ(platform.RumbleCalls().size(), 1u);
    EXPECT_EQ(platform.RumbleCalls()[0].lowFrequency, 0.0f);
    EXPECT_EQ(platform.RumbleCalls()[0].highFrequency, 0.0f);
    EXPECT_GT(platform.RumbleCalls()[0].milliseconds, 0);
}

TEST_F(FallbackHapticProviderTest, IsSupportedEvenWithoutAGamepad) {
    platform.SetRumbleDevice(false);
    EXPECT_TRUE(provider.IsSupported());
    provider.Play(HapticType::Heavy);
    EXPECT_EQ(platform.RumbleCalls().size(), 1u);
}

}  // namespace
