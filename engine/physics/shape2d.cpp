/*
 * Answers the geometric questions about boxes and circles: overlap, containment, nearest point and
 * distance. Mixed pairs are reduced to the point of the box nearest to the circle's center, which
 * ClampToBox finds; like pairs compare bounds or center distance. Circle overlap tests compare
 * squared lengths, which needs no square root.
 */
#include "engine/physics/shape2d.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Half extents must not be negative, since std::clamp requires its low bound not to exceed the
// high one.
Vec2 ClampToBox(Vec2 p, const Shape2D& box) {
    return {std::clamp(p.x, box.center.x - box.halfExtents.x, box.center.x + box.halfExtents.x),
            std::clamp(p.y, box.center.y - box.halfExtents.y, box.center.y + box.halfExtents.y)};
}

// Gap between [aMin, aMax] and [bMin, bMax] along one axis; negative when they overlap.
float AxisGap(float aMin, float aMax, float bMin, float bMax) {
    // [0, 2] and [5, 6] give max(-6, 3) = 3; [0, 2] and [1, 3] give max(-3, -1) = -1.
    return std::max(aMin - bMax, bMin - aMax);
}

bool BoxesOverlap(const Shape2D& a, const Shape2D& b) {
    Bounds2D p = a.Bounds(), q = b.Bounds();
    return p.min.x < q.max.x && q.min.x < p.max.x && p.min.y < q.max.y && q.min.y < p.max.y;
}

bool BoxCircleOverlap(const Shape2D& box, const Shape2D& circle) {
    Vec2 nearest = ClampToBox(circle.center, box);
    // A center inside the box clamps to itself, so the distance is 0 and any positive radius
    // overlaps.
    return (nearest - circle.center).SqrMagnitude() < circle.radius * circle.radius;
}

}  // namespace

Bounds2D Shape2D::Bounds() const {
    Vec2 half = kind == Kind::Box ? halfExtents : Vec2{radius, radius};
    return {center - half, center + half};
}

bool Shape2D::HasArea() const {
    return kind == Kind::Box ? (halfExtents.x > 0 && halfExtents.y > 0) : radius > 0;
}

bool Shape2D::IsFinite() const {
    // Checks the fields of both kinds; Box() and Circle() set the unused ones to zero.
    return std::isfinite(center.x) && std::isfinite(center.y) && std::isfinite(halfExtents.x) &&
           std::isfinite(halfExtents.y) && std::isfinite(radius);
}

bool Shape2D::ContainsPoint(Vec2 p) const {
    if (kind == Kind::Circle) return (p - center).SqrMagnitude() < radius * radius;
    Bounds2D b = Bounds();
    return b.min.x < p.x && p.x < b.max.x && b.min.y < p.y && p.y < b.max.y;
}

Vec2 Shape2D::ClosestPoint(Vec2 p) const {
    if (kind == Kind::Box) return ClampToBox(p, *this);
    Vec2 d = p - center;
    float distance = d.Magnitude();
    // Also catches a point at the center, where the division below would be by zero.
    if (distance <= radius) return p;
    return center + d * (radius / distance);
}

bool ShapesOverlap(const Shape2D& a, const Shape2D& b) {
    // Without this, a circle of radius 0 lying 1 away from the center of a circle of radius 2
    // would pass, as 1 < 4.
    if (!a.HasArea() || !b.HasArea()) return false;
    using K = Shape2D::Kind;
    if (a.kind == K::Box && b.kind == K::Box) return BoxesOverlap(a, b);
    if (a.kind == K::Circle && b.kind == K::Circle) {
        float reach = a.radius + b.radius;
        return (a.center - b.center).SqrMagnitude() < reach * reach;
    }
    return a.kind == K::Box ? BoxCircleOverlap(a, b) : BoxCircleOverlap(b, a);
}

float ShapeDistance(const Shape2D& a, const Shape2D& b) {
    using K = Shape2D::Kind;
    if (a.kind == K::Box && b.kind == K::Box) {
        Bounds2D p = a.Bounds(), q = b.Bounds();
        // An axis on which the boxes overlap counts as 0, leaving the other to decide; gaps of 3
        // and 4 give 5.
        float gx = std::max(0.0f, AxisGap(p.min.x, p.max.x, q.min.x, q.max.x));
        float gy = std::max(0.0f, AxisGap(p.min.y, p.max.y, q.min.y, q.max.y));
        return std::sqrt(gx * gx + gy * gy);
    }
    if (a.kind == K::Circle && b.kind == K::Circle)
        return std::max(0.0f, Vec2::Distance(a.center, b.center) - a.radius - b.radius);
    const Shape2D& box = a.kind == K::Box ? a : b;
    const Shape2D& circle = a.kind == K::Box ? b : a;
    // Negative when the circle reaches into the box, hence the clamp to 0.
    float gap = Vec2::Distance(ClampToBox(circle.center, box), circle.center) - circle.radius;
    return std::max(0.0f, gap);
}

}  // namespace engine
