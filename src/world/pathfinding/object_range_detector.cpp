/*
 * Tests whether a target cell lies in a cross, a square or a set of open rays around a centre,
 * using only the coordinate difference.
 */
#include "world/pathfinding/object_range_detector.h"

#include <algorithm>
#include <cstdlib>

#include "engine/util/log.h"
#include "world/grid/grid.h"

bool ObjectRangeDetector::Plus(const Grid* center, const Grid* target, int range) {
    if (!center || !target || range <= 0) return false;
    const int dx = target->x() - center->x();
    const int dy = target->y() - center->y();
    return (dx == 0 && std::abs(dy) <= range) || (dy == 0 && std::abs(dx) <= range);
}

bool ObjectRangeDetector::Circle(const Grid* center, const Grid* target, int range) {
    if (!center || !target || range <= 0) return false;
    const int dx = std::abs(target->x() - center->x());
    const int dy = std::abs(target->y() - center->y());
    // The longer axis decides, so the area is a square of side 2 range + 1: with range 2 the
    // offset (2, 2) is inside.
    return std::max(dx, dy) <= range;
}

bool ObjectRangeDetector::Custom(const Grid* center, const Grid* target, int range,
                                 std::span<const int> pattern) {
    if (!center || !target || range <= 0) return false;
    if (pattern.size() != Directions8.size()) {
        engine::Log::Warning("[ObjectRangeDetector] Custom pattern requires exactly 8 elements.");
        return false;
    }
    const engine::Int2 delta = target->pos() - center->pos();
    // The centre matches whatever the flags, even when all are 0.
    if (delta == engine::Int2{0, 0}) return true;
    for (size_t i = 0; i < Directions8.size(); ++i) {
        if (pattern[i] == 0) continue;
        // Only whole multiples of the step match: along (1, 1), (2, 2) does and (2, 1) does not.
        for (int k = 1; k <= range; ++k)
            if (Directions8[i] * k == delta) return true;
    }
    return false;
}
