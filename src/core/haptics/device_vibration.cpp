#include "core/haptics/device_vibration.h"

#include "engine/core/runtime.h"

void PlayPlainDeviceVibration() {
    RumbleCurrentPlatform(kPlainVibrationStrength, kPlainVibrationStrength,
                          kPlainVibrationMilliseconds);
}

bool RumbleCurrentPlatform(float lowFrequency, float highFrequency, int milliseconds) {
    // Looked up on every call: the provider outlives any one runtime (tests make many).
    engine::Runtime* runtime = engine::Runtime::TryCurrent();
    if (!runtime) return false;
    return runtime->platform().Rumble(lowFrequency, highFrequency, milliseconds);
}
