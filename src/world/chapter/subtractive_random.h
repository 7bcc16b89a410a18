#pragma once

#include <array>
#include <cstdint>

// Knuth's subtractive generator in its common 55-value form. Chapters are generated from a
// saved seed, so the sequence must be the same on every device and build: nothing here may
// depend on the standard library's engines or distributions.
class SubtractiveRandom {
  public:
    explicit SubtractiveRandom(int32_t seed);

    // The next value in [0, 2147483646].
    int32_t NextRaw();
    // A value in [0, 1).
    double NextFraction();
    // A value in [min, max); min when max <= min (with a draw made unless max < min).
    int32_t NextRange(int32_t min, int32_t max);

  private:
    double NextLargeRangeFraction();

    std::array<int32_t, 56> table_{};
    int next_ = 0;
    int nextp_ = 21;
};
