#pragma once

#include <vector>

// The ladder of karma grades: entry g is the number of points that climb from grade g to
// grade g + 1. A requirement below 1 counts as 1; every grade at or past the end of the list
// needs 1000 points. Sums and grades are kept in integers, so they stay exact up to the int
// range and saturate there.
class KarmaGradeTable {
  public:
    static constexpr int kPastTableRequirement = 1000;

    std::vector<int> requirements{10, 20, 30, 40, 50};

    bool IsValid() const { return !requirements.empty(); }

    // The points from `grade` to `grade` + 1; a negative grade reads as grade 0. Throws
    // std::logic_error for an empty list.
    int GetRequirement(int grade) const;
    // The points from grade 0 to `grade` (0 for grade <= 0), clamped to 0 .. INT_MAX.
    // Throws std::logic_error for an empty list, whatever the grade.
    int SumRequirementsUpTo(int grade) const;

    struct GradeAndRemainder {
        int grade = 0;
        int remainder = 0;
        bool operator==(const GradeAndRemainder&) const = default;
    };
    // The grade that `totalPoints` (floored at 0) reach and the points above its threshold.
    GradeAndRemainder ComputeGradeFromPoints(int totalPoints) const;

  private:
    void ThrowIfEmpty() const;
};
