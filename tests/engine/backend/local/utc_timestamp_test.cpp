/*
 * Checks that UTC timestamps are written at a fixed width, with seven fraction digits and a final
 * Z.
 */
#include "engine/backend/local/utc_timestamp.h"

#include <gtest/gtest.h>

#include <chrono>

namespace engine {
namespace {

TEST(UtcTimestampTest, SevenFractionDigitsAndATrailingZ) {
    using namespace std::chrono;
    using Ticks = duration<int64_t, std::ratio<1, 10'000'000>>;
    EXPECT_EQ(FormatUtcTimestamp(system_clock::time_point{}), "1970-01-01T00:00:00.0000000Z");
    // A tick is 1/10,000,000 s, so 1234567 ticks fill the seven digits as .1234567.
    auto moment =
        sys_days{year{2024} / 2 / 29} + hours{23} + minutes{4} + seconds{5} + Ticks{1234567};
    EXPECT_EQ(FormatUtcTimestamp(time_point_cast<system_clock::duration>(moment)),
              "2024-02-29T23:04:05.1234567Z");
    // 10 for the date, T, 8 for the time, a point, 7 digits and Z make 28.
    EXPECT_EQ(UtcTimestampNow().size(), 28u);
}

}  // namespace
}  // namespace engine
