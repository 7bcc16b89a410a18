/*
 * Turns presets and free-form requests into a pulse of duration and amplitude, then hands it to
 * the current runtime's rumble with equal strength on both motors.
 */
#include "core/haptics/fallback_haptic_provider.h"

#include <algorithm>

#include "core/haptics/android_haptic_provider.h"
#include "core/haptics/device_vibration.h"

namespace {

// The platform refuses a rumble of no duration, and any duration of zero strength stops.
constexpr int kStopMilliseconds = 1;

}  // namespace

void FallbackHapticProvider::Play(Haptics::HapticType type) {
    Rumble(AndroidHapticProvider::MapPreset(type));
}

void FallbackHapticProvider::PlayContinuous(float durationSeconds, float intensity,
                                            float sharpness) {
    (void)sharpness;
    Rumble(ContinuousPulse(durationSeconds, intensity));
}

void FallbackHapticProvider::Stop() {
    RumbleCurrentPlatform(0.0f, 0.0f, kStopMilliseconds);
}

// Amplitude 128 becomes 128 / 255, about 0.5. Clamping to 0..255 first keeps the strength within
// the 0..1 that the rumble call expects, so 300 gives 1.0.
float FallbackHapticProvider::RumbleStrength(int amplitude) {
    return static_cast<float>(std::clamp(amplitude, 0, kMaxAmplitude)) /
           static_cast<float>(kMaxAmplitude);
}

void FallbackHapticProvider::Rumble(VibrationPulse pulse) {
    float strength = RumbleStrength(pulse.amplitude);
    RumbleCurrentPlatform(strength, strength, pulse.milliseconds);
}
