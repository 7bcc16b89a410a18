/*
 * Turns a clock time into timestamp text, with both functions sharing one formatter so their
 * results have the same form.
 */
#include "engine/backend/local/utc_timestamp.h"

#include "engine/util/utc_time.h"

namespace engine {

std::string FormatUtcTimestamp(std::chrono::system_clock::time_point moment) {
    return FormatUtcRoundTrip(moment);
}

std::string UtcTimestampNow() {
    return FormatUtcRoundTrip(std::chrono::system_clock::now());
}

}  // namespace engine
