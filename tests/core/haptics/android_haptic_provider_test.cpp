/*
 * Checks how AndroidHapticProvider turns haptic types and continuous requests into vibrator calls,
 * and what it does when the vibrator is absent or failing. A fake bridge records the calls as
 * text, and the null platform records the rumble used as the plain vibration. The route depends on
 * three things: whether a vibrator was obtained, the SDK level and amplitude control. The preset
 * table and the rounding of continuous pulses are checked directly, without a provider.
 */
#include "core/haptics/android_haptic_provider.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <memory>

#include "core/haptics/device_vibration.h"
#include "engine/core/runtime.h"
#include "engine/platform/null/null_platform.h"
#include "engine/util/log.h"
#include "fake_vibrator_bridge.h"

using Haptics::HapticType;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// One expected pulse. Amplitudes are on Android's scale, where 255 is the strongest.
struct PresetRow {
    HapticType type;
    int milliseconds;
    int amplitude;
};

TEST(AndroidHapticPresetTest, EveryPresetHasItsDurationAndAmplitude) {
    // None is not silent: it gives 30 ms at 120, the same pulse as Light.
    const PresetRow rows[] = {
        {HapticType::None, 30, 120},
        {HapticType::Selection, 20, 90},
        {HapticType::Light, 30, 120},
        {HapticType::Medium, 45, 180},
        {HapticType::Heavy, 70, 255},
        {HapticType::Success, 30, 180},
        {HapticType::Warning, 50, 200},
        {HapticType::Error, 80, 220},
        {HapticType::UIPopupSmall, 35, 140},
        {HapticType::UIPopupLarge, 60, 200},
        {HapticType::UIToggle, 25, 120},
        {HapticType::UISelectionChange, 20, 100},
        {HapticType::HitLight, 35, 160},
        {HapticType::HitHeavy, 65, 230},
        {HapticType::SkillCharge, 20, 80},
        {HapticType::SkillRelease, 60, 220},
        {HapticType::LootReward, 40, 150},
        {HapticType::BossAlert, 100, 220},
        {HapticType::DoubleTap, 40, 160},
        {HapticType::TripleTap, 60, 160},
        {HapticType::Rise, 90, 220},
        {HapticType::Pulse, 200, 180},
        {HapticType::ContinuousSoft, 120, 120},
        {HapticType::ContinuousRigid, 120, 220},
    };
    // Ties the table to the enum's count, so a new haptic type fails here until it gets a row.
    ASSERT_EQ(std::size(rows), static_cast<size_t>(Haptics::kHapticTypeCount));
    for (const PresetRow& row : rows) {
        SCOPED_TRACE(Haptics::ToString(row.type));
        EXPECT_EQ(AndroidHapticProvider::MapPreset(row.type),
                  (VibrationPulse{row.milliseconds, row.amplitude}));
    }
}

// Covers both ends: -1 lies below the first type, and with 24 types the value 24 is the first one
// past the last.
TEST(AndroidHapticPresetTest, ValuesOutsideTheEnumPlayAsLight) {
    const VibrationPulse light = AndroidHapticProvider::MapPreset(HapticType::Light);
    EXPECT_EQ(AndroidHapticProvider::MapPreset(HapticType(-1)), light);
    EXPECT_EQ(AndroidHapticProvider::MapPreset(HapticType(24)), light);
    EXPECT_EQ(AndroidHapticProvider::MapPreset(HapticType(1000)), light);
}

class AndroidHapticProviderTest : public ::testing::Test {
  protected:
    // Each call builds a new provider on the same fake. The amplitude query belongs to
    // construction, so a test that changes `amplitudeControl` has to create another provider to
    // see it.
    std::unique_ptr<AndroidHapticProvider> Create() {
        return std::make_unique<AndroidHapticProvider>(
            std::make_unique<FakeVibratorBridge>(vibrator));
    }

    // Shared by all the bridges made in a test, so the calls of several providers end up in one
    // list.
    FakeVibrator vibrator;
    engine::NullPlatform platform;
    engine::Runtime runtime{platform};
    engine::LogCapture logCapture{engine::LogCapture::Silent};
};

TEST_F(AndroidHapticProviderTest, HeavyAboveSdk25UsesAmplitudeOnlyWithAmplitudeControl) {
    vibrator.sdkLevel = 26;
    Create()->Play(HapticType::Heavy);
    vibrator.amplitudeControl = false;
    Create()->Play(HapticType::Heavy);

    // -1 is Android's default amplitude: without amplitude control the duration is kept and the
    // strength of 255 is left to the device.
    EXPECT_THAT(vibrator.PlayCalls(), ElementsAre("OneShot 70 255", "OneShot 70 -1"));
    EXPECT_THAT(platform.RumbleCalls(), IsEmpty());
}

// One-shot effects with an amplitude arrived with SDK 26, so 25 is the highest level that takes
// the old call, which has no strength to pass on.
TEST_F(AndroidHapticProviderTest, Sdk25AndBelowVibrateForTheDurationOnly) {
    vibrator.sdkLevel = 25;
    auto provider = Create();
    provider->Play(HapticType::Heavy);
    provider->Play(HapticType::Pulse);
    vibrator.sdkLevel = 21;
    provider->Play(HapticType::Selection);

    EXPECT_THAT(vibrator.PlayCalls(), ElementsAre("Vibrate 70", "Vibrate 200", "Vibrate 20"));
}

TEST_F(AndroidHapticProviderTest, AFailingCallFallsBackToOneDurationOnlyVibrate) {
    auto provider = Create();
    vibrator.oneShotFails = true;
    provider->Play(HapticType::HitHeavy);
    EXPECT_THAT(vibrator.PlayCalls(), ElementsAre("OneShot 65 230", "Vibrate 65"));

    vibrator.calls.clear();
    // An unknown SDK level leads straight to the duration-only call, without trying a one-shot
    // first. The level is read when playing, so the existing provider sees the change.
    vibrator.sdkLevel.reset();
    provider->Play(HapticType::HitLight);
    EXPECT_THAT(vibrator.PlayCalls(), ElementsAre("Vibrate 35"));

    // At low SDK levels the retry is the same call, made once more and no further.
    vibrator.calls.clear();
    vibrator.sdkLevel = 24;
    // More failures than the provider may use up: two calls in the list show that it stops after
    // one retry.
    vibrator.vibrateFailuresLeft = 5;
    provider->Play(HapticType::Rise);
    EXPECT_THAT(vibrator.PlayCalls(), ElementsAre("Vibrate 90", "Vibrate 90"));
    EXPECT_EQ(logCapture.Count(engine::LogLevel::Warning), 0u);
}

TEST_F(AndroidHapticProviderTest, FailedServiceWarnsOnceAndPlaysThePlainVibration) {
    platform.SetRumbleDevice(true);
    vibrator.obtainFailure = "java.lang.SecurityException: no VIBRATE permission";
    auto provider = Create();

    EXPECT_TRUE(logCapture.Contains(engine::LogLevel::Warning,
                                    "[AndroidHapticProvider] Failed to obtain vibrator service: "
                                    "java.lang.SecurityException: no VIBRATE permission"));
    EXPECT_FALSE(provider->IsSupported());
    EXPECT_FALSE(provider->hasAmplitudeControl());

    provider->Play(HapticType::Heavy);
    // Once the vibrator is lost, the requested second at full intensity no longer matters; this
    // ends in the same fixed plain vibration as Heavy.
    provider->PlayContinuous(1.0f, 1.0f, 0.0f);
    provider->Stop();

    // Nothing is called after the failed attempt: no amplitude query, no retry on a later play and
    // no cancel from Stop.
    EXPECT_THAT(vibrator.calls, ElementsAre("ObtainVibrator"));
    ASSERT_EQ(platform.RumbleCalls().size(), 2u);
    for (const auto& call : platform.RumbleCalls()) {
        EXPECT_EQ(call.milliseconds, kPlainVibrationMilliseconds);
        EXPECT_EQ(call.lowFrequency, kPlainVibrationStrength);
        EXPECT_EQ(call.highFrequency, kPlainVibrationStrength);
    }
    EXPECT_EQ(logCapture.Count(engine::LogLevel::Warning), 1u);
}

// Here the service itself was obtained and a later step of the setup failed. The vibrator is given
// up all the same, so Heavy goes to the platform's rumble.
TEST_F(AndroidHapticProviderTest, AFailedAmplitudeQueryDropsTheVibrator) {
    vibrator.amplitudeQueryFailure = "DeadObjectException";
    auto provider = Create();

    EXPECT_TRUE(logCapture.Contains(engine::LogLevel::Warning,
                                    "[AndroidHapticProvider] Failed to obtain vibrator service: "
                                    "DeadObjectException"));
    EXPECT_FALSE(provider->IsSupported());
    EXPECT_FALSE(provider->hasAmplitudeControl());
    provider->Play(HapticType::Heavy);
    EXPECT_THAT(vibrator.PlayCalls(), IsEmpty());
    EXPECT_EQ(platform.RumbleCalls().size(), 1u);
}

// A device without the service is an ordinary case: unsupported, as after a failure, but with no
// warning in the log.
TEST_F(AndroidHapticProviderTest, NoServiceIsNotAFailure) {
    vibrator.servicePresent = false;
    auto provider = Create();

    EXPECT_FALSE(provider->IsSupported());
    EXPECT_EQ(logCapture.Count(engine::LogLevel::Warning), 0u);
    EXPECT_THAT(vibrator.calls, ElementsAre("ObtainVibrator"));
}

// Both providers write to the same list, so the single "Cancel" belongs to the first.
TEST_F(AndroidHapticProviderTest, StopCancelsOnlyWithAVibrator) {
    Create()->Stop();
    vibrator.servicePresent = false;
    Create()->Stop();
    EXPECT_THAT(vibrator.PlayCalls(), ElementsAre("Cancel"));
}

TEST_F(AndroidHapticProviderTest, ContinuousUsesTheRoundedDurationAndIntensity) {
    auto provider = Create();
    // 0.01 s would be 10 ms and is raised to 20; an intensity of 0 is raised to amplitude 1. The
    // next call goes the other way, with intensity 2 held at 255.
    provider->PlayContinuous(0.01f, 0.0f, 0.5f);
    provider->PlayContinuous(0.25f, 2.0f, 0.5f);
    vibrator.amplitudeControl = false;
    Create()->PlayContinuous(0.25f, 0.5f, 0.5f);

    EXPECT_THAT(vibrator.PlayCalls(),
                ElementsAre("OneShot 20 1", "OneShot 250 255", "OneShot 250 -1"));
}

struct ContinuousRow {
    float durationSeconds;
    float intensity;
    int milliseconds;
    int amplitude;
};

TEST(ContinuousPulseTest, RoundsHalvesToEvenAndClamps) {
    // 0.0625 and 0.1875 are exact in binary, so their products with 1000 are true ties. Rounding
    // halves up would give 63 instead of 62 for the first.
    const ContinuousRow rows[] = {
        {0.01f, 0.0f, 20, 1},       // shortest and weakest the vibrator accepts
        {0.0f, 2.0f, 20, 255},      // intensity above 1 is full strength
        {-1.0f, -1.0f, 20, 1},      // negative values clamp too
        {0.0625f, 0.5f, 62, 128},   // 62.5 -> 62, 127.5 -> 128
        {0.1875f, 0.5f, 188, 128},  // 187.5 -> 188
        {0.0225f, 0.3f, 22, 76},    // 22.5 -> 22, 76.5 -> 76
        {1.5f, 1.0f, 1500, 255},
    };
    for (const ContinuousRow& row : rows) {
        SCOPED_TRACE(testing::Message() << row.durationSeconds << " s at " << row.intensity);
        EXPECT_EQ(ContinuousPulse(row.durationSeconds, row.intensity),
                  (VibrationPulse{row.milliseconds, row.amplitude}));
    }
}

// Converting NaN or infinity to int is undefined in C++, so the limits have to apply before the
// conversion. NaN ends at the lower limits, infinity at the upper ones.
TEST(ContinuousPulseTest, NonFiniteInputsStayInRange) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(ContinuousPulse(nan, nan), (VibrationPulse{20, 1}));
    EXPECT_EQ(ContinuousPulse(inf, inf), (VibrationPulse{INT_MAX, 255}));
}

}  // namespace
