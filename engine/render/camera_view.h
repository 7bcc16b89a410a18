#pragma once

#include <algorithm>
#include <cmath>

#include "engine/math/vec.h"

namespace engine {

// Rounds to the nearest whole pixel, halves up, so a shape keeps its width wherever it
// stands (rounding halves away from zero would widen shapes that straddle 0).
inline float SnapToPixel(float v) {
    return std::floor(v + 0.5f);
}

// One camera's mapping between world units (y up) and screen pixels (y down) for one
// screen size; the sprite pass builds it once per frame.
struct CameraView {
    Int2 screen{1280, 720};
    // Screen pixels per world unit.
    float unitPixels = 72;
    // Screen position of world (0, 0); whole pixels when snapping.
    Vec2 origin{640, 360};
    // Screen pixels per art pixel (1 / pixelsPerUnit of a world unit).
    float artPixel = 2.25f;
    bool snap = true;

    Vec2 WorldToScreen(Vec3 world) const {
        Vec2 p{origin.x + world.x * unitPixels, origin.y - world.y * unitPixels};
        return snap ? Vec2{SnapToPixel(p.x), SnapToPixel(p.y)} : p;
    }
    Vec3 ScreenToWorld(Vec2 p) const {
        return {(p.x - origin.x) / unitPixels, (origin.y - p.y) / unitPixels, 0};
    }
    Rect ScreenRect() const { return {0, 0, float(screen.x), float(screen.y)}; }
    // Width in whole screen pixels of lines one art pixel wide: at least one.
    float LineWidth() const { return std::max(1.0f, SnapToPixel(artPixel)); }
};

// Whether two rectangles share any area (touching edges do not count).
inline bool Overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

}  // namespace engine
