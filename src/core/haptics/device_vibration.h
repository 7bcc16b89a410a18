#pragma once

// The engine side of vibration: the current runtime's platform rumble (a gamepad on the
// desktop). Both calls are no-ops without a runtime or without a device that rumbles.

// About as long as a phone's own default vibrate, at full strength on both motors.
inline constexpr int kPlainVibrationMilliseconds = 400;
inline constexpr float kPlainVibrationStrength = 1.0f;

// The device's plain vibration, for when no finer control exists.
void PlayPlainDeviceVibration();

// Strengths are 0..1. False when nothing rumbled.
bool RumbleCurrentPlatform(float lowFrequency, float highFrequency, int milliseconds);
