#pragma once

#include "core/haptics/haptic_type.h"

// One platform's way of vibrating. HapticManager owns exactly one for the app run and
// cancels the running vibration itself before each play, so a provider's Play only starts.
class IHapticProvider {
  public:
    virtual ~IHapticProvider() = default;

    virtual bool IsSupported() const = 0;
    virtual void Play(Haptics::HapticType type) = 0;
    // `intensity` is 0..1 (clamped); `sharpness` is a hint a provider may ignore.
    virtual void PlayContinuous(float durationSeconds, float intensity, float sharpness) = 0;
    virtual void Stop() = 0;
};
