/*
 * Reads the platform's wall and steady clocks for real use, and advances a manual clock whose time
 * moves only on request.
 */
#include "engine/online/clock_service.h"

#include <ctime>

namespace engine {

std::chrono::system_clock::time_point SystemClock::UtcNow() const {
    return std::chrono::system_clock::now();
}

std::chrono::system_clock::time_point SystemClock::LocalNow() const {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    // tm_gmtoff is the zone's offset in seconds east of UTC at this moment, daylight saving
    // included: at 7200, 10:00 UTC becomes 12:00.
    return now + std::chrono::seconds(local.tm_gmtoff);
}

double SystemClock::MonotonicSeconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

ManualClock::ManualClock()
    // 2026-01-01T00:00:00Z: a fixed start so stamps in tests read the same on every run.
    : utc_(std::chrono::sys_days(std::chrono::year(2026) / 1 / 1)) {}

void ManualClock::Advance(double seconds) {
    monotonic_ += seconds;
    // The cast truncates to the system clock's tick, while the monotonic count keeps the full
    // double.
    utc_ += std::chrono::duration_cast<std::chrono::system_clock::duration>(
        std::chrono::duration<double>(seconds));
}

}  // namespace engine
