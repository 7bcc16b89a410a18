/*
 * Checks the integer arithmetic that turns karma points into a grade and a remainder. A table
 * lists the points needed to leave each grade; beyond the list every grade costs 1000, and a sum
 * too large for an int stops at INT_MAX. An empty list makes the table invalid, and its
 * computations throw.
 */
#include "meta/karma/karma_grade_table.h"

#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>

namespace {

TEST(KarmaGradeTableTest, PointsClimbTheLadderAndKeepTheirRemainder) {
    struct Case {
        std::vector<int> requirements;
        int points;
        int grade;
        int remainder;
    };
    // The list 5, 0, -3, 8 counts as 5, 1, 1, 8. With 14 points, 5 + 1 + 1 = 7 are used up for
    // grade 3, and the 7 left are short of the next 8. With 1012, all 15 are used and 997 remain
    // at grade 4.
    const Case cases[] = {
        // Requirements below 1 count as 1; past the list every grade needs 1000.
        {{5, 0, -3, 8}, 14, 3, 7},
        {{5, 0, -3, 8}, 1012, 4, 997},
        {{5, 0, -3, 8}, 1015, 5, 0},
        {{5, 0, -3, 8}, -20, 0, 0},
        {{10, 20, 30, 40, 50}, 9, 0, 9},
        {{10, 20, 30, 40, 50}, 10, 1, 0},
        {{10, 20, 30, 40, 50}, 29, 1, 19},
        {{10, 20, 30, 40, 50}, 150, 5, 0},
        {{10, 20, 30, 40, 50}, 1150, 6, 0},
        // The largest count of points is counted, not walked.
        {{10, 20, 30, 40, 50}, INT_MAX, 5 + (INT_MAX - 150) / 1000, (INT_MAX - 150) % 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points);
        KarmaGradeTable table{c.requirements};
        EXPECT_EQ(table.ComputeGradeFromPoints(c.points),
                  (KarmaGradeTable::GradeAndRemainder{c.grade, c.remainder}));
    }
}

TEST(KarmaGradeTableTest, RequirementsAndSumsStayInIntegersAndSaturate) {
    KarmaGradeTable table{{5, 0, -3, 8}};
    EXPECT_EQ(table.GetRequirement(0), 5);
    EXPECT_EQ(table.GetRequirement(1), 1);
    EXPECT_EQ(table.GetRequirement(2), 1);
    EXPECT_EQ(table.GetRequirement(3), 8);
    EXPECT_EQ(table.GetRequirement(4), 1000);
    EXPECT_EQ(table.GetRequirement(-2), 5) << "a negative grade reads as grade 0";
    EXPECT_EQ(table.SumRequirementsUpTo(0), 0);
    EXPECT_EQ(table.SumRequirementsUpTo(-1), 0);
    EXPECT_EQ(table.SumRequirementsUpTo(3), 7);
    EXPECT_EQ(table.SumRequirementsUpTo(5), 1015);
    // Above 2^24 a float would round; the sum stays exact and saturates at the int range.
    EXPECT_EQ(table.SumRequirementsUpTo(16'782), 16'778'015);
    // The listed four add up to 15 and the other 2147486 grades to 1000 each, giving 2147486015,
    // above INT_MAX.
    EXPECT_EQ(table.SumRequirementsUpTo(2'147'490), INT_MAX);
    EXPECT_EQ(table.SumRequirementsUpTo(INT_MAX), INT_MAX);
}

TEST(KarmaGradeTableTest, AnEmptyLadderThrowsFromEveryComputation) {
    KarmaGradeTable table{{}};
    EXPECT_FALSE(table.IsValid());
    // Without arguments the table comes with a ladder of its own; only an explicitly empty one is
    // invalid.
    EXPECT_TRUE(KarmaGradeTable{}.IsValid());
    EXPECT_THROW(table.GetRequirement(0), std::logic_error);
    // Throws even for zero grades, where the sum would need no requirement.
    EXPECT_THROW(table.SumRequirementsUpTo(0), std::logic_error);
    EXPECT_THROW(table.ComputeGradeFromPoints(10), std::logic_error);
}

}  // namespace
