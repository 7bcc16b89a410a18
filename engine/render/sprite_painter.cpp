/*
 * Turns one sprite's look into fill and text calls on the renderer. Paint turns away empty boxes,
 * then builds a short-lived Painter that works out rotation, shorter side and outline use once for
 * all its steps. Shape picks a route: boxes, crosses, rings and true circles have their own, while
 * other shapes start as unit-box outlines that ToScreen maps to pixels and Inset moves in or out.
 * Layers repeats a shape's drawing step once per colour, back to front; Ring keeps its own version
 * of that sequence. Bounds stands apart and needs only the placement and glow width.
 */
#include "engine/render/sprite_painter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <span>

#include "engine/platform/renderer.h"
#include "engine/render/camera_view.h"

namespace engine {

namespace {

// The most corners a painted shape has (the circle), so every outline fits in a buffer on
// the stack and painting allocates nothing.
constexpr size_t kMaxPoints = 40;

// A fixed-capacity list of corners. Only the first size_ entries count, and indexing does not
// check the range.
class Points {
  public:
    Points() = default;
    Points(std::initializer_list<Vec2> points) {
        for (Vec2 p : points)
            push_back(p);
    }
    // Starts with `count` zero points, for callers that assign each one by index.
    explicit Points(size_t count) : size_(std::min(count, kMaxPoints)) {}

    // Points past kMaxPoints are dropped silently, so a shape with more corners needs a larger
    // constant.
    void push_back(Vec2 p) {
        if (size_ < kMaxPoints) points_[size_++] = p;
    }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    Vec2& operator[](size_t i) { return points_[i]; }
    Vec2 operator[](size_t i) const { return points_[i]; }
    const Vec2* begin() const { return points_.data(); }
    const Vec2* end() const { return points_.data() + size_; }
    operator std::span<const Vec2>() const { return {points_.data(), size_}; }

  private:
    std::array<Vec2, kMaxPoints> points_{};
    size_t size_ = 0;
};

// The z part of the 3D cross product: zero for parallel vectors, with a sign that tells which way
// b turns from a.
float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// Shoelace formula; the modulo closes the outline from the last corner to the first. The sign
// gives the winding, which Inset relies on, and an empty list gives 0.
float SignedArea(const Points& points) {
    float area = 0;
    for (size_t i = 0; i < points.size(); ++i)
        area += Cross(points[i], points[(i + 1) % points.size()]);
    return area * 0.5f;
}

// Moves every edge of a convex polygon `d` pixels inward (outward for negative `d`).
// Empty when the polygon would turn inside out.
Points Inset(const Points& points, float d) {
    const size_t n = points.size();
    float area = SignedArea(points);
    if (n < 3 || std::abs(area) < 1e-3f) return {};
    // ToScreen reverses the winding when it turns y over, and a single flip reverses it again, so
    // the inward side is taken from the area's sign instead of being assumed.
    float side = area > 0 ? 1.0f : -1.0f;
    Points bases(n), directions(n);
    for (size_t i = 0; i < n; ++i) {
        Vec2 t = (points[(i + 1) % n] - points[i]).Normalized();
        Vec2 inward = Vec2{-t.y, t.x} * side;
        // Each edge is kept as a shifted start point and a direction; the second loop intersects
        // neighbouring lines to find the new corners.
        bases[i] = points[i] + inward * d;
        directions[i] = t;
    }
    Points out(n);
    for (size_t i = 0; i < n; ++i) {
        size_t prev = (i + n - 1) % n;
        float denom = Cross(directions[prev], directions[i]);
        // Neighbouring edges that run parallel have no single crossing point, and dividing by
        // denom would blow up, so the shifted start is used as it is.
        if (std::abs(denom) < 1e-6f) {
            out[i] = bases[i];
            continue;
        }
        // For the square (0,0), (10,0), (10,10), (0,10) and d = 1, corner 0 has bases (0,1) and
        // (1,10), denom 1 and a = 9, which gives (1,10) + (0,-1) * 9 = (1,1).
        float a = Cross(bases[i] - bases[prev], directions[i]) / denom;
        out[i] = bases[prev] + directions[prev] * a;
    }
    float insetArea = SignedArea(out);
    // The size test applies only to inward moves, since a glow passes a negative d and must come
    // out larger.
    if (insetArea * area <= 0 || (d > 0 && std::abs(insetArea) >= std::abs(area))) return {};
    return out;
}

// Unit-box outlines (y up, box -0.5..0.5), counter-clockwise.
Points UnitPolygon(SpriteShape shape) {
    switch (shape) {
        case SpriteShape::Diamond:
            return {{0, -0.5f}, {0.5f, 0}, {0, 0.5f}, {-0.5f, 0}};
        case SpriteShape::Triangle:
            return {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0, 0.5f}};
        case SpriteShape::Wedge:
            return {{-0.5f, -0.5f}, {0.5f, 0}, {-0.5f, 0.5f}};
        case SpriteShape::Hexagon:
            return {{0, -0.5f}, {0.5f, -0.25f}, {0.5f, 0.25f},
                    {0, 0.5f},  {-0.5f, 0.25f}, {-0.5f, -0.25f}};
        case SpriteShape::Circle: {
            // Built on the first call and then shared. Its 40 segments fill a Points exactly.
            static const Points ellipse = [] {
                constexpr int kSegments = int(kMaxPoints);
                Points points;
                for (int i = 0; i < kSegments; ++i) {
                    float a = 2 * std::numbers::pi_v<float> * float(i) / kSegments;
                    points.push_back({0.5f * std::cos(a), 0.5f * std::sin(a)});
                }
                return points;
            }();
            return ellipse;
        }
        default:
            return {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    }
}

// Holds references to the renderer, placement and colours, so it must not outlive the arguments of
// the Paint call that creates it.
class Painter {
  public:
    Painter(Renderer& renderer, const SpritePlacement& placement, const SpriteColors& colors,
            float lineWidth)
        : r_(renderer), p_(placement), c_(colors), d_(lineWidth) {
        if (placement.angle != 0) {
            cos_ = std::cos(placement.angle);
            sin_ = std::sin(placement.angle);
            // Only whole turns count as upright. At a half turn sin_ is also near zero, but cos_
            // is negative and the box takes the polygon route.
            axisAligned_ = std::abs(sin_) < 1e-6f && cos_ > 0;
        }
        shorter_ = std::min(placement.size.x, placement.size.y);
        // An outline needs room for some fill inside it.
        outlined_ = c_.outline && shorter_ > 2 * d_ + 1;
    }

    // Mirroring comes before rotation, so flips follow the sprite's own axes. The y term is
    // subtracted because unit space points up and the screen down: in an unrotated 10 x 10 box at
    // (100,100), unit (0.5,0.5) lands on (105,95).
    Vec2 ToScreen(Vec2 unit) const {
        float x = unit.x * p_.size.x * (p_.flipX ? -1.0f : 1.0f);
        float y = unit.y * p_.size.y * (p_.flipY ? -1.0f : 1.0f);
        Vec2 s{p_.center.x + x * cos_ - y * sin_, p_.center.y - (x * sin_ + y * cos_)};
        return p_.snap ? Vec2{SnapToPixel(s.x), SnapToPixel(s.y)} : s;
    }

    Points ToScreen(const Points& unit) const {
        Points out;
        for (Vec2 u : unit)
            out.push_back(ToScreen(u));
        return out;
    }

    // A box given in unit coordinates, as a rectangle (upright) or a polygon.
    void Box(Vec2 unitMin, Vec2 unitMax, float grow, Color color) {
        if (axisAligned_) {
            Vec2 a = ToScreen(unitMin), b = ToScreen(unitMax);
            // Flips and the y reversal can swap the corners, hence min and abs. Growth is added
            // after snapping, so it does not change the rounding: edges 95 and 105 with grow -2
            // give x 97 and width 6.
            Rect rect{std::min(a.x, b.x) - grow, std::min(a.y, b.y) - grow,
                      std::abs(b.x - a.x) + 2 * grow, std::abs(b.y - a.y) + 2 * grow};
            if (rect.w > 0 && rect.h > 0) r_.FillRect(rect, color);
            return;
        }
        Polygon(ToScreen(Points{{unitMin.x, unitMin.y},
                                {unitMax.x, unitMin.y},
                                {unitMax.x, unitMax.y},
                                {unitMin.x, unitMax.y}}),
                -grow, color);
    }

    void Polygon(const Points& screen, float inset, Color color) {
        // Unmoved outlines skip Inset, which would return nothing for a very thin shape.
        if (inset == 0) {
            r_.FillPolygon(screen, color);
            return;
        }
        Points moved = Inset(screen, inset);
        if (!moved.empty()) r_.FillPolygon(moved, color);
    }

    // Glow, outline and fill of a shape drawn by `layer(grow, colour)`, where `grow` is how
    // far the edge moves out (negative: in).
    template <class Layer>
    void Layers(Layer&& layer) {
        // Each pass paints the whole shape, not just a rim, so the order matters: a later pass
        // must cover the middle of the one before.
        if (c_.glow) layer(d_, *c_.glow);
        if (outlined_) {
            layer(0.0f, *c_.outline);
            layer(-d_, c_.fill);
        } else {
            layer(0.0f, c_.fill);
        }
    }

    void Shape(SpriteShape shape) {
        switch (shape) {
            case SpriteShape::None:
                return;
            case SpriteShape::Rect:
                Layers([&](float grow, Color color) {
                    Box({-0.5f, -0.5f}, {0.5f, 0.5f}, grow, color);
                });
                return;
            case SpriteShape::Cross:
                Cross();
                return;
            case SpriteShape::Ring:
                Ring();
                return;
            case SpriteShape::Circle:
                // Sides within half a pixel of each other count as a true circle, which rotation
                // and flips cannot change. Others fall through to the ellipse polygon.
                if (std::abs(p_.size.x - p_.size.y) < 0.5f) {
                    Vec2 centre = p_.snap ? Vec2{SnapToPixel(p_.center.x), SnapToPixel(p_.center.y)}
                                          : p_.center;
                    Layers([&](float grow, Color color) {
                        float radius = shorter_ * 0.5f + grow;
                        if (radius > 0) r_.FillCircle(centre, radius, color);
                    });
                    return;
                }
                break;
            default:
                break;
        }
        // Mapped once and reused by each layer, so the colours share the same snapped corners.
        Points outline = ToScreen(UnitPolygon(shape));
        Layers([&](float grow, Color color) { Polygon(outline, -grow, color); });
    }

    void Cross() {
        // Dividing by the box size gives both bars the same pixel width in a box that is not
        // square. For 40 x 20 and thickness 0.25, barX is 0.0625 and barY 0.125, and both bars
        // come out 5 pixels wide.
        float barX = shorter_ * thickness_ / (2 * p_.size.x);
        float barY = shorter_ * thickness_ / (2 * p_.size.y);
        // Both bars are drawn within each layer; finishing one bar first would lay the second
        // bar's outline across the first one's fill.
        Layers([&](float grow, Color color) {
            Box({-0.5f, -barY}, {0.5f, barY}, grow, color);
            Box({-barX, -0.5f}, {barX, 0.5f}, grow, color);
        });
    }

    void Ring() {
        Vec2 centre =
            p_.snap ? Vec2{SnapToPixel(p_.center.x), SnapToPixel(p_.center.y)} : p_.center;
        float outer = shorter_ * 0.5f;
        // A thickness of 0.5 or more closes the hole and leaves a disc.
        float inner = std::max(0.0f, outer - shorter_ * thickness_);
        // Larger rings get more segments: an outer radius of 10 gives the minimum of 12, a radius
        // of 60 gives 30.
        int segments = std::clamp(int(outer / 2), 12, 48);
        auto band = [&](float from, float to, Color color) {
            if (to <= from) return;
            for (int i = 0; i < segments; ++i) {
                float a0 = 2 * std::numbers::pi_v<float> * float(i) / float(segments);
                float a1 = 2 * std::numbers::pi_v<float> * float(i + 1) / float(segments);
                Vec2 u0{std::cos(a0), -std::sin(a0)}, u1{std::cos(a1), -std::sin(a1)};
                std::array<Vec2, 4> quad{centre + u0 * to, centre + u1 * to, centre + u1 * from,
                                         centre + u0 * from};
                r_.FillPolygon(quad, color);
            }
        };
        // Tests the band's width, not the whole box as outlined_ does: a 40 pixel ring of
        // thickness 0.25 has only 10 pixels to share between outline and fill.
        bool outlined = c_.outline && outer - inner > 2 * d_ + 1;
        // The glow widens the band on both edges, so it also shows inside the hole, where it stops
        // at the centre.
        if (c_.glow) band(std::max(0.0f, inner - d_), outer + d_, *c_.glow);
        if (outlined) {
            band(inner, outer, *c_.outline);
            band(inner + d_, outer - d_, c_.fill);
        } else {
            band(inner, outer, c_.fill);
        }
    }

    // Ignores angle and flips, so the letter stays upright and readable on a turned or mirrored
    // sprite.
    void Letter(const SpriteLook& look) {
        if (look.letter.empty()) return;
        float height = SnapToPixel(look.letterScale * shorter_);
        if (height < 1) return;
        Vec2 at{p_.center.x, p_.center.y - height * 0.5f};
        if (p_.snap) at = {SnapToPixel(at.x), SnapToPixel(at.y)};
        r_.DrawText(look.letter, at, height, c_.letter, TextAlign::Center);
    }

    // Must be called before Shape, since Cross and Ring read the value while drawing.
    void SetThickness(float thickness) { thickness_ = thickness; }

  private:
    Renderer& r_;
    const SpritePlacement& p_;
    const SpriteColors& c_;
    float d_;
    float cos_ = 1, sin_ = 0;
    bool axisAligned_ = true;
    float shorter_ = 0;
    bool outlined_ = false;
    float thickness_ = 0.25f;
};

}  // namespace

void SpritePainter::Paint(Renderer& renderer, const SpriteLook& look,
                          const SpritePlacement& placement, const SpriteColors& colors,
                          float lineWidth) {
    // Cross divides by both sides, so zero sizes must stop here.
    if (placement.size.x <= 0 || placement.size.y <= 0) return;
    Painter painter(renderer, placement, colors, lineWidth);
    painter.SetThickness(look.thickness);
    painter.Shape(look.shape);
    painter.Letter(look);
}

Rect SpritePainter::Bounds(const SpritePlacement& placement, float glowWidth) {
    // Upright sprites, nearly all of them, need no trigonometry.
    float c = placement.angle == 0 ? 1.0f : std::abs(std::cos(placement.angle));
    float s = placement.angle == 0 ? 0.0f : std::abs(std::sin(placement.angle));
    // Half extents of the turned box. A 10 x 20 box at a quarter turn with glow 2 gives halfW 10 +
    // 2 + 1 = 13 and halfH 5 + 2 + 1 = 8.
    float halfW = 0.5f * (placement.size.x * c + placement.size.y * s) + glowWidth + 1;
    float halfH = 0.5f * (placement.size.x * s + placement.size.y * c) + glowWidth + 1;
    return {placement.center.x - halfW, placement.center.y - halfH, 2 * halfW, 2 * halfH};
}

}  // namespace engine
