#pragma once

#include <cstdint>
#include <memory>

#include "engine/util/result.h"

// The few calls AndroidHapticProvider makes into the Android system, so that its decisions
// can run and be tested away from a phone. Every call can fail (a Java exception on the
// device); the error's message is what the exception said.
class AndroidVibratorBridge {
  public:
    // VibrationEffect's "use the device's default strength".
    static constexpr int kDefaultAmplitude = -1;

    virtual ~AndroidVibratorBridge() = default;

    // Looks up the current activity and its "vibrator" system service and keeps the service
    // for the calls below. False when there is no activity or no such service.
    virtual engine::Result<bool> ObtainVibrator() = 0;
    virtual engine::Result<bool> HasAmplitudeControl() = 0;
    // android.os.Build.VERSION.SDK_INT.
    virtual engine::Result<int> SdkLevel() = 0;
    // A one-shot VibrationEffect (SDK 26 and later); `amplitude` is 1..255 or
    // kDefaultAmplitude.
    virtual engine::Result<void> VibrateOneShot(int64_t milliseconds, int amplitude) = 0;
    // The duration-only vibrate every SDK level has.
    virtual engine::Result<void> Vibrate(int64_t milliseconds) = 0;
    virtual engine::Result<void> Cancel() = 0;
};

#if defined(__ANDROID__)
// The JNI implementation; the Android port provides it.
std::unique_ptr<AndroidVibratorBridge> CreateSystemVibratorBridge();
#endif
