#pragma once

#include <cmath>
#include <limits>

// Nearest integer, exact halves to the even neighbour, independent of the floating-point
// environment's rounding mode.
inline float RoundHalfToEven(float value) {
    float rounded = std::round(value);  // halves away from zero
    if (std::fabs(value - std::trunc(value)) == 0.5f) rounded = 2.0f * std::round(value * 0.5f);
    return rounded;
}

// Rounded stats are nudged up first, so that the plain halves a designer writes (2.5, 16.5)
// round up instead of to even; negative halves then go toward zero.
inline float RoundStat(float value) {
    return RoundHalfToEven(value + 0.00001f);
}

// A rounded float as an int; NaN gives 0 and values beyond the int range saturate.
inline int ToIntSaturated(float value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (value <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}
