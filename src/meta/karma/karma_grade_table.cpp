/*
 * Converts between karma points and grades by walking the per-grade costs, with a flat cost past
 * the end of the list. The three public methods raise a requirement below 1 to 1 as they read it,
 * so sums and computed grades agree.
 */
#include "meta/karma/karma_grade_table.h"

#include <algorithm>
#include <climits>
#include <stdexcept>

namespace {

int ClampToInt(long long value) {
    return static_cast<int>(std::clamp<long long>(value, 0, INT_MAX));
}

}  // namespace

void KarmaGradeTable::ThrowIfEmpty() const {
    if (requirements.empty())
        throw std::logic_error("[KarmaGradeTable] requirements가 비어 있습니다.");
}

int KarmaGradeTable::GetRequirement(int grade) const {
    ThrowIfEmpty();
    grade = std::max(grade, 0);
    if (static_cast<size_t>(grade) >= requirements.size()) return kPastTableRequirement;
    return std::max(requirements[static_cast<size_t>(grade)], 1);
}

int KarmaGradeTable::SumRequirementsUpTo(int grade) const {
    ThrowIfEmpty();
    if (grade <= 0) return 0;
    // The grades past the list all cost the same, so they are counted, not walked: a grade
    // near the int range must not take billions of steps.
    const size_t inTable = std::min(static_cast<size_t>(grade), requirements.size());
    // With the default list, grade 7 sums to 150 for the five listed grades plus 2 * 1000, so
    // 2150.
    long long sum = 0;
    for (size_t i = 0; i < inTable; ++i)
        sum += std::max(requirements[i], 1);
    const long long pastTable = static_cast<long long>(grade) - static_cast<long long>(inTable);
    sum += pastTable * kPastTableRequirement;
    return ClampToInt(sum);
}

// With the default list, 75 points pay 10, 20 and 30, which gives grade 3 with 15 left over; 2150
// points pay all 150, and the other 2000 add two grades, giving 7 and 0.
KarmaGradeTable::GradeAndRemainder KarmaGradeTable::ComputeGradeFromPoints(int totalPoints) const {
    ThrowIfEmpty();
    GradeAndRemainder result;
    int points = std::max(totalPoints, 0);
    for (int requirement : requirements) {
        // Changes the loop's copy, not the list. Without the floor a negative requirement would
        // add points.
        requirement = std::max(requirement, 1);
        if (points < requirement) {
            result.remainder = points;
            return result;
        }
        points -= requirement;
        ++result.grade;
    }
    result.grade += points / kPastTableRequirement;
    result.remainder = points % kPastTableRequirement;
    return result;
}
