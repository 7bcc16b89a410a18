#include "engine/math/perlin_noise.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

// Values of Ken Perlin's reference noise(x, y, 0), mapped to (n + 1) / 2; they pin the
// permutation, the gradients and the fade curve.
TEST(PerlinNoiseTest, MatchesTheReferenceNoiseOnTheZeroPlane) {
    struct Case {
        float x, y, expected;
    };
    const Case cases[] = {
        {0.5f, 0.5f, 0.375f},          {3.7f, 1.2f, 0.6926128f}, {-2.25f, 10.5f, 0.4245605f},
        {123.456f, 78.9f, 0.3934915f}, {0.1f, 0.9f, 0.4961480f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "(" << c.x << ", " << c.y << ")");
        EXPECT_NEAR(PerlinNoise(c.x, c.y), c.expected, 2e-5f);
    }
}

TEST(PerlinNoiseTest, IsHalfOnTheLatticeAndRepeatsEvery256Units) {
    for (int i = -3; i <= 3; ++i)
        EXPECT_FLOAT_EQ(PerlinNoise(float(i * 7), float(i * 3 + 1)), 0.5f);
    EXPECT_EQ(PerlinNoise(3.75f, 1.25f), PerlinNoise(3.75f - 256, 1.25f + 512));
}

// One sweep checks range, continuity and that a repeated call gives the same value.
TEST(PerlinNoiseTest, StaysInRangeChangesSmoothlyAndRepeatsExactly) {
    const float dx = 1.0f / 256;
    float lowest = 1, highest = 0;
    for (float y : {-40.3f, -0.5f, 0.25f, 17.77f, 250.9f}) {
        float previous = PerlinNoise(-20, y);
        for (int i = 1; i <= 40 * 256; ++i) {
            float x = -20 + float(i) * dx;
            float value = PerlinNoise(x, y);
            ASSERT_GE(value, 0.0f);
            ASSERT_LE(value, 1.0f);
            // The slope of the noise stays below 2 per unit in these coordinates.
            ASSERT_LT(std::fabs(value - previous), 2 * dx) << "at x " << x << ", y " << y;
            ASSERT_EQ(value, PerlinNoise(x, y));
            previous = value;
            lowest = std::fmin(lowest, value);
            highest = std::fmax(highest, value);
        }
    }
    // Not a constant: the sweep spans most of the range.
    EXPECT_LT(lowest, 0.2f);
    EXPECT_GT(highest, 0.8f);
}

}  // namespace
}  // namespace engine
