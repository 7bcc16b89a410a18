#include "core/haptics/android_haptic_provider.h"

#include <array>
#include <utility>

#include "core/haptics/device_vibration.h"
#include "engine/util/log.h"

using Haptics::HapticType;

namespace {

// Indexed by HapticType; row 0 (None) is unused, None plays as Light.
constexpr std::array<VibrationPulse, Haptics::kHapticTypeCount> kPresets = {{
    {30, 120},   // None
    {20, 90},    // Selection
    {30, 120},   // Light
    {45, 180},   // Medium
    {70, 255},   // Heavy
    {30, 180},   // Success
    {50, 200},   // Warning
    {80, 220},   // Error
    {35, 140},   // UIPopupSmall
    {60, 200},   // UIPopupLarge
    {25, 120},   // UIToggle
    {20, 100},   // UISelectionChange
    {35, 160},   // HitLight
    {65, 230},   // HitHeavy
    {20, 80},    // SkillCharge
    {60, 220},   // SkillRelease
    {40, 150},   // LootReward
    {100, 220},  // BossAlert
    {40, 160},   // DoubleTap
    {60, 160},   // TripleTap
    {90, 220},   // Rise
    {200, 180},  // Pulse
    {120, 120},  // ContinuousSoft
    {120, 220},  // ContinuousRigid
}};

constexpr VibrationPulse kUnknownPreset = kPresets[static_cast<size_t>(HapticType::Light)];

}  // namespace

AndroidHapticProvider::AndroidHapticProvider(std::unique_ptr<AndroidVibratorBridge> bridge)
    : bridge_(std::move(bridge)) {
    if (!bridge_) return;
    engine::Result<bool> obtained = bridge_->ObtainVibrator();
    if (!obtained) {
        engine::Log::Warning("[AndroidHapticProvider] Failed to obtain vibrator service: ",
                             obtained.error().message);
        return;
    }
    if (!obtained.value()) return;
    engine::Result<bool> amplitudeControl = bridge_->HasAmplitudeControl();
    if (!amplitudeControl) {
        // A service that cannot answer this is not trusted with anything else either.
        engine::Log::Warning("[AndroidHapticProvider] Failed to obtain vibrator service: ",
                             amplitudeControl.error().message);
        return;
    }
    hasVibrator_ = true;
    hasAmplitudeControl_ = amplitudeControl.value();
}

VibrationPulse AndroidHapticProvider::MapPreset(HapticType type) {
    int value = static_cast<int>(type);
    if (value < 1 || value >= Haptics::kHapticTypeCount) return kUnknownPreset;
    return kPresets[static_cast<size_t>(value)];
}

void AndroidHapticProvider::Play(HapticType type) {
    if (!hasVibrator_) {
        PlayPlainDeviceVibration();
        return;
    }
    Vibrate(MapPreset(type));
}

void AndroidHapticProvider::PlayContinuous(float durationSeconds, float intensity,
                                           float sharpness) {
    (void)sharpness;
    if (!hasVibrator_) {
        PlayPlainDeviceVibration();
        return;
    }
    Vibrate(ContinuousPulse(durationSeconds, intensity));
}

void AndroidHapticProvider::Stop() {
    // A failed cancel leaves at most one short pulse running out; nothing to report.
    if (hasVibrator_) (void)bridge_->Cancel();
}

void AndroidHapticProvider::Vibrate(VibrationPulse pulse) {
    if (TryVibrate(pulse)) return;
    // The duration-only call is the one every device has; if even that fails there is no
    // vibration to give, and a missed buzz is not worth a log line per press.
    (void)bridge_->Vibrate(pulse.milliseconds);
}

bool AndroidHapticProvider::TryVibrate(VibrationPulse pulse) {
    engine::Result<int> sdkLevel = bridge_->SdkLevel();
    if (!sdkLevel) return false;
    if (sdkLevel.value() > kLastSdkWithoutEffects) {
        int amplitude =
            hasAmplitudeControl_ ? pulse.amplitude : AndroidVibratorBridge::kDefaultAmplitude;
        return bridge_->VibrateOneShot(pulse.milliseconds, amplitude).ok();
    }
    return bridge_->Vibrate(pulse.milliseconds).ok();
}
