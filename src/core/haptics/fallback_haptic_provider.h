#pragma once

#include "core/haptics/haptic_provider.h"
#include "core/haptics/vibration_pulse.h"

// Everywhere but Android: the gamepad rumble of the engine's platform, shaped by the same
// preset table as the phone so a preset feels alike on both. Does nothing (and costs
// nothing) when no gamepad is attached.
class FallbackHapticProvider final : public IHapticProvider {
  public:
    // Whether anything rumbles is only known per call, so the provider always says yes.
    bool IsSupported() const override { return true; }

    void Play(Haptics::HapticType type) override;
    // `sharpness` is not used, as on the phone.
    void PlayContinuous(float durationSeconds, float intensity, float sharpness) override;
    // A zero-strength rumble: the platform replaces any running one with it.
    void Stop() override;

    // Both motors get the amplitude's share of 255.
    static float RumbleStrength(int amplitude);

  private:
    static void Rumble(VibrationPulse pulse);
};
