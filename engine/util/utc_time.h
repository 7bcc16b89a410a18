#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A UTC moment in ticks of 100 ns: the unit of the stored times, and wide enough for any
// year they can spell (nanoseconds end in 2262).
using UtcTicks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
using UtcMoment = std::chrono::time_point<std::chrono::system_clock, UtcTicks>;

// The one writer of UTC moments in the round-trip form every stored time uses:
// "2026-01-02T03:04:05.1234567Z" (seven fraction digits, ticks of 100 ns, closing Z).
std::string FormatUtcRoundTrip(std::chrono::system_clock::time_point moment);

// Reads a UTC moment back. Accepts the round-trip form with 0 to 7 fraction digits and a
// closing Z or "+00:00"; anything else (an empty text, "9", a date without a time, a local
// time) is no moment at all, so callers never order times by their spelling.
std::optional<UtcMoment> ParseUtcRoundTrip(std::string_view text);

}  // namespace engine
