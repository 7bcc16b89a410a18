#include "engine/ui/wipe_painter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engine/platform/renderer.h"
#include "engine/render/material.h"

namespace engine::ui {

namespace {

// Enough corners for the clipped pieces below: a convex shape of at most 4 corners cut by
// the 4 sides of a rectangle gains at most one corner per side.
constexpr size_t kMaxCorners = 12;

struct Polygon {
    std::array<Vec2, kMaxCorners> points{};
    size_t count = 0;
    void Add(Vec2 p) {
        if (count < kMaxCorners) points[count++] = p;
    }
};

// Keeps the part of `in` where dot(p, normal) <= limit (one pass of polygon clipping).
Polygon ClipHalfPlane(const Polygon& in, Vec2 normal, float limit) {
    Polygon out;
    auto side = [&](Vec2 p) { return p.x * normal.x + p.y * normal.y - limit; };
    for (size_t i = 0; i < in.count; ++i) {
        Vec2 a = in.points[i];
        Vec2 b = in.points[(i + 1) % in.count];
        float sa = side(a), sb = side(b);
        if (sa <= 0) out.Add(a);
        if ((sa < 0 && sb > 0) || (sa > 0 && sb < 0)) {
            float t = sa / (sa - sb);
            out.Add({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
        }
    }
    return out;
}

Polygon ClipToRect(Polygon p, const Rect& r) {
    p = ClipHalfPlane(p, {-1, 0}, -r.x);
    p = ClipHalfPlane(p, {1, 0}, r.x + r.w);
    p = ClipHalfPlane(p, {0, -1}, -r.y);
    return ClipHalfPlane(p, {0, 1}, r.y + r.h);
}

void Fill(Renderer& renderer, const Polygon& p, Color color) {
    if (p.count >= 3) renderer.FillPolygon(std::span<const Vec2>(p.points.data(), p.count), color);
}

float OffsetOf(const Material& material) {
    float offset = material.properties.GetFloat("_Offset");
    return std::isfinite(offset) ? std::clamp(offset, 0.0f, 1.0f) : 0.0f;
}

void PaintScroll(Renderer& renderer, const Rect& screen, float offset, bool flip, Color color) {
    if (offset <= 0) return;
    if (offset >= 1) {
        renderer.FillRect(screen, color);
        return;
    }
    // The leading edge leans by a quarter of the height; it starts just off the near side
    // and ends just past the far one, so 0 and 1 are exactly clear and covered.
    const float slant = screen.h * 0.25f;
    const float travel = screen.w + slant;
    const float top = offset * travel;  // distance of the edge's top from the near side
    const float bottom = top - slant;
    auto at = [&](float fromNear, float y) {
        return Vec2{flip ? screen.x + screen.w - fromNear : screen.x + fromNear, y};
    };
    Polygon band;
    band.Add(at(-slant, screen.y));
    band.Add(at(top, screen.y));
    band.Add(at(bottom, screen.y + screen.h));
    band.Add(at(-slant, screen.y + screen.h));
    Fill(renderer, ClipToRect(band, screen), color);
}

void PaintCircle(Renderer& renderer, const Rect& screen, float offset, Color color) {
    if (offset <= 0) return;
    if (offset >= 1) {
        renderer.FillRect(screen, color);
        return;
    }
    constexpr int kSegments = 48;
    const float step = 2 * std::numbers::pi_v<float> / kSegments;
    const Vec2 centre{screen.x + screen.w / 2, screen.y + screen.h / 2};
    const float halfDiagonal = std::sqrt(screen.w * screen.w + screen.h * screen.h) / 2;
    // The hole is a polygon; sized so that at offset 0 its edges (not just its corners)
    // clear the rectangle's corners.
    const float widen = 1 / std::cos(step / 2);
    const float inner = (1 - offset) * halfDiagonal * widen;
    const float outer = halfDiagonal * widen + 2;
    for (int i = 0; i < kSegments; ++i) {
        float a0 = step * float(i), a1 = step * float(i + 1);
        Vec2 d0{std::cos(a0), std::sin(a0)}, d1{std::cos(a1), std::sin(a1)};
        Polygon piece;
        piece.Add({centre.x + d0.x * inner, centre.y + d0.y * inner});
        piece.Add({centre.x + d0.x * outer, centre.y + d0.y * outer});
        piece.Add({centre.x + d1.x * outer, centre.y + d1.y * outer});
        piece.Add({centre.x + d1.x * inner, centre.y + d1.y * inner});
        Fill(renderer, ClipToRect(piece, screen), color);
    }
}

}  // namespace

bool IsWipeShader(std::string_view shader) {
    return shader == kScrollWipeShader || shader == kCircleWipeShader;
}

bool PaintWipe(Renderer& renderer, const Rect& screen, const Material& material, Color color) {
    if (material.shader == kScrollWipeShader) {
        PaintScroll(renderer, screen, OffsetOf(material),
                    material.properties.GetFloat("_Flip") >= 0.5f, color);
        return true;
    }
    if (material.shader == kCircleWipeShader) {
        PaintCircle(renderer, screen, OffsetOf(material), color);
        return true;
    }
    return false;
}

}  // namespace engine::ui
