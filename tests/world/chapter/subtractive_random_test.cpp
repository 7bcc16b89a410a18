#include "world/chapter/subtractive_random.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

std::vector<int32_t> FirstRaw(int32_t seed, int count) {
    SubtractiveRandom random(seed);
    std::vector<int32_t> values;
    for (int i = 0; i < count; ++i)
        values.push_back(random.NextRaw());
    return values;
}

// The widely published first values of this generator; a slip in the seeding loops or the
// index wrap changes every one of them.
TEST(SubtractiveRandomTest, FirstRawValuesMatchTheClassicGenerator) {
    EXPECT_EQ(FirstRaw(0, 1)[0], 1559595546);
    EXPECT_EQ(FirstRaw(42, 1)[0], 1434747710);
}

TEST(SubtractiveRandomTest, SeedSignAndExtremesFoldAsTheClassicGeneratorDoes) {
    EXPECT_EQ(FirstRaw(-7, 60), FirstRaw(7, 60));
    EXPECT_EQ(FirstRaw(std::numeric_limits<int32_t>::min(), 60),
              FirstRaw(std::numeric_limits<int32_t>::max(), 60));
    EXPECT_NE(FirstRaw(1, 60), FirstRaw(2, 60));
}

// Past 55 draws the table has been rewritten once; values stay in range all the way.
TEST(SubtractiveRandomTest, DrawsStayInTheirRanges) {
    SubtractiveRandom random(123456);
    for (int i = 0; i < 2000; ++i) {
        const int32_t raw = random.NextRaw();
        EXPECT_GE(raw, 0);
        EXPECT_LT(raw, std::numeric_limits<int32_t>::max());
        const double fraction = random.NextFraction();
        EXPECT_GE(fraction, 0.0);
        EXPECT_LT(fraction, 1.0);
        const int32_t small = random.NextRange(-3, 4);
        EXPECT_GE(small, -3);
        EXPECT_LT(small, 4);
        random.NextRange(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
    }
}

TEST(SubtractiveRandomTest, RangeDrawsFollowTheRawSequence) {
    SubtractiveRandom reference(99);
    SubtractiveRandom random(99);

    // A small range is one raw draw scaled.
    const int32_t raw = reference.NextRaw();
    EXPECT_EQ(random.NextRange(10, 20), 10 + static_cast<int32_t>(raw * (1.0 / 2147483647) * 10.0));

    // A range of one value still spends a draw.
    reference.NextRaw();
    EXPECT_EQ(random.NextRange(5, 6), 5);

    // The full 32-bit range spends two draws, the second choosing the sign.
    int32_t v = reference.NextRaw();
    if (reference.NextRaw() % 2 == 0) v = -v;
    const double d = (static_cast<double>(v) + 2147483646.0) / (2.0 * 2147483647.0 - 1.0);
    const auto expected =
        static_cast<int32_t>(static_cast<int64_t>(d * 4294967295.0) - 2147483648LL);
    EXPECT_EQ(
        random.NextRange(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()),
        expected);

    EXPECT_EQ(random.NextRaw(), reference.NextRaw());
}

}  // namespace
