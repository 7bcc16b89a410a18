/*
 * Checks that UTC moments are written with seven fraction digits, read back to the same tick,
 * refused when their shape is wrong, and compared as times rather than as text. Expected values
 * come from At, which builds them from calendar fields without using the parser.
 */
#include "engine/util/utc_time.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace engine {
namespace {

using std::chrono::system_clock;

// The last argument counts ticks of 100 ns, ten million to the second, so half a second is
// 5000000.
UtcMoment At(int y, unsigned mo, unsigned d, int h, int mi, int s, int ticks) {
    using namespace std::chrono;
    return time_point_cast<UtcTicks>(sys_days(year(y) / mo / d) + hours(h) + minutes(mi) +
                                     seconds(s)) +
           UtcTicks(ticks);
}

TEST(UtcTime, FormatsSevenFractionDigitsAndReadsThemBack) {
    const auto moment = At(2026, 1, 2, 3, 4, 5, 1234567);
    EXPECT_EQ(FormatUtcRoundTrip(std::chrono::time_point_cast<system_clock::duration>(moment)),
              "2026-01-02T03:04:05.1234567Z");
    EXPECT_EQ(ParseUtcRoundTrip("2026-01-02T03:04:05.1234567Z"), moment);
    // Far years stay ordered: a nanosecond clock would have overflowed here.
    EXPECT_GT(*ParseUtcRoundTrip("2999-01-01T00:00:00Z"), moment);
}

TEST(UtcTime, ReadsOnlyUtcMomentsOfTheRoundTripShape) {
    struct Case {
        const char* text;
        bool valid;
        int ticks;
    };
    // A short fraction is filled up on the right: ".5" is 5000000 ticks, not 5. A zero offset is
    // accepted in place of Z, but any zone must be given and "+09:00" is refused.
    const Case cases[] = {
        {"2026-01-02T03:04:05.1234567Z", true, 1234567},
        {"2026-01-02T03:04:05Z", true, 0},  // no fraction
        {"2026-01-02T03:04:05.5Z", true, 5000000},
        {"2026-01-02T03:04:05.1234567+00:00", true, 1234567},
        {"", false, 0},
        {"9", false, 0},
        {"2026-01-02", false, 0},
        {"2026-01-02T03:04:05", false, 0},            // no zone: a local time
        {"2026-01-02T03:04:05.12345678Z", false, 0},  // finer than a tick
        {"2026-01-02T03:04:05.Z", false, 0},
        {"2026-01-02T03:04:05+09:00", false, 0},
        {"2026-13-02T03:04:05Z", false, 0},
        {"x026-01-02T03:04:05Z", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto parsed = ParseUtcRoundTrip(c.text);
        // Stops the test on a mismatch, so an empty result is never dereferenced below.
        ASSERT_EQ(parsed.has_value(), c.valid);
        if (c.valid) {
            EXPECT_EQ(*parsed, At(2026, 1, 2, 3, 4, 5, c.ticks));
        }
    }
}

TEST(UtcTime, ParsedTimesOrderAsMomentsNotAsText) {
    // By bytes "…05Z" sorts after "…05.9Z"; as moments it is earlier.
    EXPECT_LT(*ParseUtcRoundTrip("2026-01-02T03:04:05Z"),
              *ParseUtcRoundTrip("2026-01-02T03:04:05.9Z"));
}

}  // namespace
}  // namespace engine
