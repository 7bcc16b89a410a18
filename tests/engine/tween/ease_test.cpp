/*
 * Checks the pure functions behind tween timing, without a runtime: named eases that map progress
 * from 0 to 1 onto an eased value, and keyed curves that can shape a tween instead. A table drives
 * the checks shared by the listed eases, and the remaining tests cover overshoot, name lookup,
 * tangents and normalized reading.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/tween/animation_curve.h"
#include "engine/tween/ease.h"

namespace engine {
namespace {

struct EaseCase {
    Ease ease;
    float atHalf;
};

constexpr EaseCase kEaseCases[] = {
    {Ease::Linear, 0.5f},     {Ease::InQuad, 0.25f},       {Ease::OutQuad, 0.75f},
    {Ease::InOutQuad, 0.5f},  {Ease::InCubic, 0.125f},     {Ease::OutCubic, 0.875f},
    {Ease::InOutCubic, 0.5f}, {Ease::InQuart, 0.0625f},    {Ease::OutQuart, 0.9375f},
    {Ease::InOutQuart, 0.5f}, {Ease::InSine, 0.29289322f}, {Ease::OutSine, 0.70710678f},
    {Ease::InOutSine, 0.5f},  {Ease::InBack, -0.0876975f}, {Ease::OutBack, 1.0876975f},
    {Ease::InOutBack, 0.5f},
};

TEST(EaseTest, TableAtStartHalfAndEnd) {
    for (const EaseCase& c : kEaseCases) {
        SCOPED_TRACE(std::string(EaseName(c.ease)));
        // The ends are exact so that a finished tween lands on its end value.
        EXPECT_EQ(EvaluateEase(c.ease, 0), 0.0f);
        EXPECT_EQ(EvaluateEase(c.ease, 1), 1.0f);
        EXPECT_NEAR(EvaluateEase(c.ease, 0.5f), c.atHalf, 1e-5f);
        // Out of range progress is clamped.
        EXPECT_EQ(EvaluateEase(c.ease, -0.5f), 0.0f);
        EXPECT_EQ(EvaluateEase(c.ease, 2.0f), 1.0f);
        // The round trip through the name keeps EaseName and EaseFromName in step for each ease in
        // the table.
        EXPECT_EQ(EaseFromName(EaseName(c.ease)), c.ease);
    }
}

TEST(EaseTest, BackEasesLeaveTheRangeAndOthersDoNot) {
    // Both start at the opposite end of the range, so the samples replace them. The loop skips t =
    // 0 and t = 1, which the table test covers.
    float lowest = 1, highest = 0;
    for (int i = 1; i < 100; ++i) {
        float t = static_cast<float>(i) / 100;
        lowest = std::min(lowest, EvaluateEase(Ease::InBack, t));
        highest = std::max(highest, EvaluateEase(Ease::OutBack, t));
        for (Ease e : {Ease::InQuad, Ease::OutQuad, Ease::OutCubic, Ease::InOutSine}) {
            EXPECT_GE(EvaluateEase(e, t), 0.0f);
            EXPECT_LE(EvaluateEase(e, t), 1.0f);
        }
    }
    // The standard overshoot of 1.70158 swings about 10 % past the ends.
    EXPECT_NEAR(lowest, -0.1f, 0.002f);
    EXPECT_NEAR(highest, 1.1f, 0.002f);
}

TEST(EaseTest, NamesAreCaseInsensitiveAndUnknownNamesAreRejected) {
    EXPECT_EQ(EaseFromName("outquad"), Ease::OutQuad);
    EXPECT_EQ(EaseFromName("INOUTSINE"), Ease::InOutSine);
    // Begins with the valid name OutQuad, so a lookup that matched prefixes would fail here.
    EXPECT_EQ(EaseFromName("OutQuadratic"), std::nullopt);
    EXPECT_EQ(EaseFromName(""), std::nullopt);
}

TEST(AnimationCurveTest, KeysWithoutTangentsInterpolateLinearlyAndClampOutside) {
    // Sorted by time, the keys rise from 0 to 10 and fall back to 0, so 1.5 lies half way down the
    // second segment and reads 5.
    AnimationCurve curve({{1, 10}, {0, 0}, {2, 0}});  // out of order on purpose
    EXPECT_FLOAT_EQ(curve.Evaluate(-1), 0);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.25f), 2.5f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1), 10);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.5f), 5);
    EXPECT_FLOAT_EQ(curve.Evaluate(3), 0);
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.5f), 0);
}

TEST(AnimationCurveTest, TangentsShapeTheSegment) {
    AnimationCurve flat = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_FLOAT_EQ(flat.Evaluate(0.5f), 0.5f);
    // 3 * 0.25^2 - 2 * 0.25^3 = 0.1875 - 0.03125 = 0.15625.
    EXPECT_FLOAT_EQ(flat.Evaluate(0.25f), 0.15625f);  // smoothstep
    EXPECT_FLOAT_EQ(flat.Evaluate(1), 1);

    // A steep start overshoots the straight line early on.
    AnimationCurve steep({{0, 0, 0, 3}, {1, 1, 0, 0}});
    EXPECT_GT(steep.Evaluate(0.25f), 0.25f);

    // An infinite tangent turns the segment into a step: the value 2 holds right up to the next
    // key, and 5 applies from that key's own time.
    const float inf = std::numeric_limits<float>::infinity();
    AnimationCurve stepped({{0, 2, 0, inf}, {1, 5, 0, 0}});
    EXPECT_FLOAT_EQ(stepped.Evaluate(0.99f), 2);
    EXPECT_FLOAT_EQ(stepped.Evaluate(1), 5);
}

TEST(AnimationCurveTest, NormalizedReadingSpansTheKeys) {
    // The keys lie at times 2 and 4, so a normalized 0.5 reads the curve at time 3.
    AnimationCurve curve = AnimationCurve::Linear(2, 0, 4, 1);
    EXPECT_FLOAT_EQ(curve.EvaluateNormalized(0), 0);
    EXPECT_FLOAT_EQ(curve.EvaluateNormalized(0.5f), 0.5f);
    EXPECT_EQ(curve.EvaluateNormalized(1), 1.0f);
}

}  // namespace
}  // namespace engine
