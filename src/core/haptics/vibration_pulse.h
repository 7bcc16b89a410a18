#pragma once

// One single vibration: how long, and how strong on the phone vibrator's 1..255 scale.
struct VibrationPulse {
    int milliseconds = 0;
    int amplitude = 0;

    bool operator==(const VibrationPulse&) const = default;
};

inline constexpr int kMinContinuousMilliseconds = 20;
inline constexpr int kMinAmplitude = 1;
inline constexpr int kMaxAmplitude = 255;

// Rounds to the nearest integer, halves to even, then clamps to low..high. NaN gives `low`
// so a broken caller's value cannot turn into undefined behaviour or a minutes-long buzz.
int RoundHalfToEvenClamped(float value, int low, int high);

// A free-form vibration: at least 20 ms (shorter pulses are not felt on most motors) and an
// amplitude the vibrator accepts even for intensity 0 or above 1.
VibrationPulse ContinuousPulse(float durationSeconds, float intensity);
