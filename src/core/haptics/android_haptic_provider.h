#pragma once

#include <memory>

#include "core/haptics/android_vibrator_bridge.h"
#include "core/haptics/haptic_provider.h"
#include "core/haptics/vibration_pulse.h"

// The phone's vibrator service, with a duration and an amplitude per preset. Without the
// service (or when it could not be reached) every play is the device's plain vibration.
class AndroidHapticProvider final : public IHapticProvider {
  public:
    // The last SDK level without VibrationEffect (Android 8.0 is 26).
    static constexpr int kLastSdkWithoutEffects = 25;

    // Looks up the vibrator once; a failure is logged and leaves the provider without one.
    explicit AndroidHapticProvider(std::unique_ptr<AndroidVibratorBridge> bridge);

    // The preset table, shared by every provider that can vary duration and strength.
    // Values outside the presets (None included) play as Light.
    static VibrationPulse MapPreset(Haptics::HapticType type);

    bool IsSupported() const override { return hasVibrator_; }
    bool hasAmplitudeControl() const { return hasAmplitudeControl_; }

    void Play(Haptics::HapticType type) override;
    // `sharpness` is not used: the vibrator has only duration and amplitude.
    void PlayContinuous(float durationSeconds, float intensity, float sharpness) override;
    void Stop() override;

  private:
    void Vibrate(VibrationPulse pulse);
    // The richest call this SDK level offers; false when any step of it failed.
    bool TryVibrate(VibrationPulse pulse);

    std::unique_ptr<AndroidVibratorBridge> bridge_;
    bool hasVibrator_ = false;
    bool hasAmplitudeControl_ = false;
};
