/*
 * Pins down the xorshift generator and the static Random calls built on top of it. Random takes
 * its words from whichever source is installed: the built-in generator, or a scripted list that a
 * scope object puts in place and takes out again when it ends. Tests that need exact rolls script
 * them; tests of the real generator use a fixed seed or state. The installed source is global and
 * held by address, so a scripted source is declared before its scope object and outlives it.
 */
#include "engine/util/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>
#include <vector>

namespace engine {
namespace {

// Every test leaves the global generator as a fresh run would find it.
class RandomTest : public ::testing::Test {
  protected:
    void SetUp() override { Random::InitState(Random::kDefaultSeed); }
    void TearDown() override { Random::InitState(Random::kDefaultSeed); }
};

// The generator is taken by reference and moves on by n words, so a second call would return the
// next part of the sequence.
std::vector<uint32_t> Draw(Xorshift128& generator, int n) {
    std::vector<uint32_t> out;
    for (int i = 0; i < n; ++i)
        out.push_back(generator.NextUInt32());
    return out;
}

TEST(Xorshift128Test, StepsAsMarsagliaDefinedIt) {
    Xorshift128 generator(0);
    generator.SetState({123456789u, 362436069u, 521288629u, 88675123u});
    EXPECT_EQ(Draw(generator, 3), (std::vector<uint32_t>{3701687786u, 458299110u, 2500872618u}));
}

TEST(Xorshift128Test, SeedsAreReproducibleDistinctAndNeverAllZero) {
    Xorshift128 a(42), b(42), c(43);
    std::vector<uint32_t> first = Draw(a, 8);
    EXPECT_EQ(first, Draw(b, 8));
    EXPECT_NE(first, Draw(c, 8));

    for (uint32_t seed : {0u, 1u, 0xFFFFFFFFu, 0x61C88647u}) {
        Xorshift128 generator(seed);
        // Xorshift only shifts and xors, so an all-zero state would yield zeros for ever; no seed
        // may expand to one.
        EXPECT_NE(generator.GetState(), Xorshift128::State{}) << seed;
        EXPECT_NE(Draw(generator, 4), std::vector<uint32_t>(4, 0u)) << seed;
    }
    Xorshift128 stuck(1);
    // A zero state handed in directly must not be kept either, or the next word would be 0.
    stuck.SetState({});
    EXPECT_NE(stuck.NextUInt32(), 0u);
}

TEST_F(RandomTest, UnseededRunsAndReseededRunsRepeat) {
    std::vector<float> fresh;
    for (int i = 0; i < 5; ++i)
        fresh.push_back(Random::Value());
    Random::InitState(Random::kDefaultSeed);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Random::Value(), fresh[i]);

    Random::InitState(7);
    Xorshift128::State saved = Random::GetState();
    int roll = Random::Range(0, 1000);
    Random::SetState(saved);
    EXPECT_EQ(Random::Range(0, 1000), roll);
}

TEST_F(RandomTest, ValueReachesBothEnds) {
    // Only the top 23 bits count: the low nine bits cannot lift 0 or lower 1.
    ScriptedRandomSource words({0u, 0x1FFu, 0xFFFFFFFFu, 0xFFFFFE00u, 0x80000000u});
    ScopedRandomSource scoped(words);
    EXPECT_EQ(Random::Value(), 0.0f);
    EXPECT_EQ(Random::Value(), 0.0f);
    EXPECT_EQ(Random::Value(), 1.0f);
    EXPECT_EQ(Random::Value(), 1.0f);
    // The top 23 bits of 0x80000000 are 4194304 out of at most 8388607, a hair above one half,
    // hence a window instead of an exact value.
    float middle = Random::Value();
    EXPECT_GT(middle, 0.49f);
    EXPECT_LT(middle, 0.51f);
}

TEST_F(RandomTest, FloatRangeIncludesBothEnds) {
    struct Case {
        float min, max;
    };
    for (Case c : {Case{0.0f, 1.0f}, Case{-3.7f, 12.1f}, Case{0.1f, 0.7f}, Case{5.0f, -2.5f},
                   Case{2.0f, 2.0f}}) {
        // A new script for each case makes the first draw 0 again. A draw of 0 gives min even when
        // the bounds are reversed: 5 to -2.5 starts at 5 and ends at -2.5. The ends are compared
        // exactly, so rounding in max - min must not show.
        ScriptedRandomSource ends = ScriptedRandomSource::FromValues({0.0f, 1.0f, 0.5f});
        ScopedRandomSource scoped(ends);
        EXPECT_EQ(Random::Range(c.min, c.max), c.min);
        EXPECT_EQ(Random::Range(c.min, c.max), c.max);
        float middle = Random::Range(c.min, c.max);
        EXPECT_GE(middle, std::min(c.min, c.max));
        EXPECT_LE(middle, std::max(c.min, c.max));
    }
}

TEST_F(RandomTest, IntRangeExcludesMaxAndCollapsesEmptyRanges) {
    ScriptedRandomSource words({0u, 0xFFFFFFFFu});
    ScopedRandomSource scoped(words);
    EXPECT_EQ(Random::Range(3, 8), 3);
    EXPECT_EQ(Random::Range(3, 8), 7);
    // The two-word script has started over here. This range holds 2^32 - 1 values, a width that
    // does not fit in an int.
    EXPECT_EQ(Random::Range(INT_MIN, INT_MAX), INT_MIN);
    EXPECT_EQ(Random::Range(INT_MIN, INT_MAX), INT_MAX - 1);

    size_t drawn = words.Draws();
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, -10), 5);
    EXPECT_EQ(words.Draws(), drawn) << "an empty range must not consume a draw";
}

TEST_F(RandomTest, IntRangeCoversEveryValueOfTheRealGenerator) {
    std::set<int> seen;
    // With six possible values, 2000 rolls leave practically no chance of missing one, and the
    // fixed seed makes each run roll the same.
    for (int i = 0; i < 2000; ++i) {
        int roll = Random::Range(-2, 4);
        ASSERT_GE(roll, -2);
        ASSERT_LT(roll, 4);
        seen.insert(roll);
    }
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2, 3}));
}

TEST_F(RandomTest, ScriptedValuesForceRollsExactlyAndRepeat) {
    ScriptedRandomSource rolls = ScriptedRandomSource::FromValues({0.3f, 0.5f, 1.0f, 0.0f});
    ScopedRandomSource scoped(rolls);
    EXPECT_EQ(Random::Value(), 0.3f);
    // The second scripted value is used here: 0.5 of ten values is 5.
    EXPECT_EQ(Random::Range(0, 10), 5);
    EXPECT_EQ(Random::Range(0, 10), 9) << "a scripted 1 gives max - 1";
    EXPECT_EQ(Random::Range(10.0f, 20.0f), 10.0f);
    EXPECT_EQ(Random::Value(), 0.3f) << "the script starts over";
    EXPECT_EQ(rolls.Draws(), 5u);
}

TEST_F(RandomTest, InjectedSourcesNestAndSurviveReseeding) {
    ScriptedRandomSource zeros = ScriptedRandomSource::FromValues({0.0f});
    ScriptedRandomSource ones = ScriptedRandomSource::FromValues({1.0f});
    RandomSource* builtIn = &Random::Source();
    {
        ScopedRandomSource outer(zeros);
        {
            ScopedRandomSource inner(ones);
            // Reseeding goes to the built-in generator even while another source is installed, so
            // the scripted 1 still comes out next.
            Random::InitState(99);
            EXPECT_EQ(Random::Value(), 1.0f);
        }
        EXPECT_EQ(Random::Value(), 0.0f);
    }
    EXPECT_EQ(&Random::Source(), builtIn);

    // The reseed inside the scope reached the built-in generator.
    Xorshift128 expected(99);
    // Equal first words also show that the draws made inside the scopes took nothing from the
    // built-in generator.
    EXPECT_EQ(Random::NextUInt32(), expected.NextUInt32());

    EXPECT_EQ(Random::SetSource(&zeros), builtIn);
    EXPECT_EQ(Random::SetSource(nullptr), &zeros);
    EXPECT_EQ(&Random::Source(), builtIn);
}

}  // namespace
}  // namespace engine
