/*
 * Checks that FormatTooltipValue rounds to two decimals, drops trailing zeros and a negative zero,
 * and prints NaN as 0.
 */
#include "presentation/bingo/tooltip_values.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(TooltipValues, TwoDecimalsAtMostAndNoTrailingZeros) {
    struct Case {
        double value;
        const char* text;
    };
    // Widened to double, 0.15f times 100 is slightly above 15, so rounding has to remove it.
    const float sum = 0.1f + 0.05f;
    for (Case c :
         {Case{double(sum) * 100, "15"}, Case{12.5, "12.5"}, Case{0.125, "0.13"}, Case{3, "3"},
          Case{-1.5, "-1.5"}, Case{0.004, "0"}, Case{-0.004, "0"}, Case{2.999, "3"},
          Case{100.10, "100.1"}, Case{std::numeric_limits<double>::quiet_NaN(), "0"}})
        EXPECT_EQ(FormatTooltipValue(c.value), c.text) << c.value;
}

}  // namespace
