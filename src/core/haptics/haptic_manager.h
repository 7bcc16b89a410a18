#pragma once

#include <functional>
#include <memory>

#include "core/haptics/haptic_provider.h"
#include "core/haptics/haptic_type.h"

// The one way game code vibrates. The platform's provider is chosen on first use (any call
// below) and kept for the app run. Main thread only.
//
// Two switches gate playing, never stopping: SetEnabled (everything, on by default) and the
// player's vibration setting, which the save layer hands in as a callback so this class does
// not depend on the save document.
class HapticManager {
  public:
    HapticManager() = delete;

    // Chooses the provider: the vibrator service on Android, the platform rumble elsewhere.
    // Later calls do nothing.
    static void Initialize();

    static void SetEnabled(bool enabled);
    static bool isEnabled();

    // `isVibrationOn` is asked before every play; an empty function means on.
    static void SetVibrationSettingProvider(std::function<bool()> isVibrationOn);

    // Cancels the running vibration, then plays the preset.
    static void Play(Haptics::HapticType type);
    // As Play, for a free-form vibration (see IHapticProvider::PlayContinuous).
    static void PlayContinuous(float durationSeconds, float intensity, float sharpness);
    static void Stop();

    // Installs `provider` as if Initialize had chosen it.
    static void SetProviderForTests(std::unique_ptr<IHapticProvider> provider);
    // Back to the state at program start: no provider, enabled, no setting callback.
    static void ResetForTests();

  private:
    static IHapticProvider& Provider();
    static bool MayPlay();
};
