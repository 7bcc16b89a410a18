#pragma once

#include "engine/math/vec.h"

namespace engine {

// An axis-aligned box by its corners.
struct Bounds2D {
    Vec2 min;
    Vec2 max;

    constexpr Vec2 center() const { return (min + max) * 0.5f; }
    constexpr Vec2 size() const { return max - min; }
    constexpr Vec2 extents() const { return (max - min) * 0.5f; }
    constexpr bool operator==(const Bounds2D&) const = default;
};

// A collider's shape in world space: an axis-aligned box or a circle.
//
// Every test here is strict: shapes that only share an edge or a point do not overlap,
// and a point on the outline is not inside. Grid content sits on whole-unit cells, so
// two neighbours of size 1 touch exactly and must not count as meeting. A shape without
// area (a box with a zero side, a circle of radius 0) therefore overlaps nothing.
struct Shape2D {
    enum class Kind { Box, Circle };

    Kind kind = Kind::Box;
    Vec2 center;
    Vec2 halfExtents;  // boxes
    float radius = 0;  // circles

    static constexpr Shape2D Box(Vec2 center, Vec2 size) {
        return {Kind::Box, center, size * 0.5f, 0};
    }
    static constexpr Shape2D Circle(Vec2 center, float radius) {
        return {Kind::Circle, center, {}, radius};
    }

    Bounds2D Bounds() const;
    bool HasArea() const;
    bool IsFinite() const;
    // Strictly inside.
    bool ContainsPoint(Vec2 point) const;
    // The point of the shape (outline or inside) nearest to `point`; `point` itself when
    // it lies inside or on the outline.
    Vec2 ClosestPoint(Vec2 point) const;
};

// Whether the interiors of the two shapes intersect.
bool ShapesOverlap(const Shape2D& a, const Shape2D& b);
// The gap between the two outlines; 0 when they touch or overlap.
float ShapeDistance(const Shape2D& a, const Shape2D& b);

}  // namespace engine
