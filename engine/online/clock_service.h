#pragma once

#include <chrono>

namespace engine {

// The three clocks the online services read: UTC for stored times, the device's local
// wall time for what a person would read, and a monotonic count of seconds for durations
// and timeouts (never moved by a clock change). Tests drive ManualClock frame by frame.
class ClockService {
  public:
    virtual ~ClockService() = default;
    virtual std::chrono::system_clock::time_point UtcNow() const = 0;
    // The local wall time, carried as a UTC-based time point shifted by the zone's offset.
    virtual std::chrono::system_clock::time_point LocalNow() const = 0;
    virtual double MonotonicSeconds() const = 0;
};

class SystemClock final : public ClockService {
  public:
    std::chrono::system_clock::time_point UtcNow() const override;
    std::chrono::system_clock::time_point LocalNow() const override;
    double MonotonicSeconds() const override;
};

// A clock that moves only when told. Advance moves all three together; SetUtc jumps the
// wall clocks alone, as a person changing the device's time would.
class ManualClock final : public ClockService {
  public:
    ManualClock();
    std::chrono::system_clock::time_point UtcNow() const override { return utc_; }
    std::chrono::system_clock::time_point LocalNow() const override { return utc_ + offset_; }
    double MonotonicSeconds() const override { return monotonic_; }

    void Advance(double seconds);
    void SetUtc(std::chrono::system_clock::time_point utc) { utc_ = utc; }
    void SetLocalOffset(std::chrono::minutes offset) { offset_ = offset; }

  private:
    std::chrono::system_clock::time_point utc_;
    std::chrono::minutes offset_{0};
    double monotonic_ = 0;
};

}  // namespace engine
