/*
 * Fills a table from the seed, then draws by subtracting two entries 21 places apart and storing
 * the result back. Every draw changes the table, so a repeatable sequence needs the same calls in
 * the same order.
 */
#include "world/chapter/subtractive_random.h"

#include <cstdint>
#include <cstdlib>
#include <limits>

namespace {
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMagic = 161803398;

// The generator's arithmetic wraps on 32 bits, as the reference does; plain int overflow
// would be undefined behaviour.
int32_t WrappingSub(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
int32_t WrappingAdd(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
}  // namespace

SubtractiveRandom::SubtractiveRandom(int32_t seed) {
    // The absolute value of the smallest int32 does not fit, so kMax stands in for it. Seeds 5 and
    // -5 give the same sequence.
    const int32_t magnitude = seed == std::numeric_limits<int32_t>::min() ? kMax : std::abs(seed);
    int32_t m = kMagic - magnitude;
    table_[55] = m;
    int32_t k = 1;
    for (int i = 1; i < 55; ++i) {
        const int j = (21 * i) % 55;
        table_[j] = k;
        k = WrappingSub(m, k);
        if (k < 0) k = WrappingAdd(k, kMax);
        m = table_[j];
    }
    for (int pass = 0; pass < 4; ++pass) {
        for (int i = 1; i < 56; ++i) {
            table_[i] = WrappingSub(table_[i], table_[1 + (i + 30) % 55]);
            if (table_[i] < 0) table_[i] = WrappingAdd(table_[i], kMax);
        }
    }
    next_ = 0;
    nextp_ = 21;
}

int32_t SubtractiveRandom::NextRaw() {
    // Slot 0 is never used; both indices run from 1 to 55 and wrap.
    if (++next_ >= 56) next_ = 1;
    if (++nextp_ >= 56) nextp_ = 1;
    int32_t value = WrappingSub(table_[next_], table_[nextp_]);
    if (value == kMax) value = kMax - 1;
    if (value < 0) value = WrappingAdd(value, kMax);
    table_[next_] = value;
    return value;
}

double SubtractiveRandom::NextFraction() {
    return NextRaw() * (1.0 / kMax);
}

double SubtractiveRandom::NextLargeRangeFraction() {
    int32_t value = NextRaw();
    // A second draw picks the sign, so one call consumes two draws. The shift and division then
    // map the value into [0, 1).
    if (NextRaw() % 2 == 0) value = -value;
    double d = value;
    d += kMax - 1;
    d /= 2.0 * kMax - 1.0;
    return d;
}

int32_t SubtractiveRandom::NextRange(int32_t min, int32_t max) {
    // An empty range still consumes a draw, so every pick advances the sequence alike.
    if (max < min) return min;
    // Computed in 64 bits because the width may not fit in 32: from -2000000000 to 2000000000 it
    // is 4000000000.
    const int64_t range = static_cast<int64_t>(max) - min;
    if (range <= kMax) {
        return static_cast<int32_t>(NextFraction() * static_cast<double>(range)) + min;
    }
    const auto offset = static_cast<int64_t>(NextLargeRangeFraction() * static_cast<double>(range));
    return static_cast<int32_t>(offset + min);
}
