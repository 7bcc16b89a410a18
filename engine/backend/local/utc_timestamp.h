#pragma once

#include <chrono>
#include <string>

namespace engine {

// ISO 8601 in UTC with seven fractional second digits and a trailing Z, the form the game's
// cloud records carry: "2024-05-01T12:34:56.1234567Z".
std::string FormatUtcTimestamp(std::chrono::system_clock::time_point moment);
std::string UtcTimestampNow();

}  // namespace engine
