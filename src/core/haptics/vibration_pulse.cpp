#include "core/haptics/vibration_pulse.h"

#include <algorithm>
#include <climits>
#include <cmath>

int RoundHalfToEvenClamped(float value, int low, int high) {
    if (std::isnan(value)) return low;
    // Clamping first keeps the conversion to int defined for infinities and huge values.
    double clamped =
        std::clamp(static_cast<double>(value), static_cast<double>(low), static_cast<double>(high));
    double lower = std::floor(clamped);
    double fraction = clamped - lower;
    double rounded = lower;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(lower, 2.0) != 0.0)) rounded = lower + 1;
    return std::clamp(static_cast<int>(rounded), low, high);
}

VibrationPulse ContinuousPulse(float durationSeconds, float intensity) {
    // The products stay in float: rounding them to float first is what decides on which side
    // of a half a value such as 0.0125 s lands.
    float scaledMilliseconds = durationSeconds * 1000.0f;
    float scaledAmplitude = intensity * static_cast<float>(kMaxAmplitude);
    return {RoundHalfToEvenClamped(scaledMilliseconds, kMinContinuousMilliseconds, INT_MAX),
            RoundHalfToEvenClamped(scaledAmplitude, kMinAmplitude, kMaxAmplitude)};
}
