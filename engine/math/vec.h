/*
 * Value types for float vectors, integer cells and rectangles, all passed by value and usable in
 * constant expressions except where a square root is needed. Arithmetic returns new values, and
 * the compound operators are written through the plain ones so the two cannot disagree. Float and
 * cell types convert through named or explicit conversions, which keeps a lost z visible at the
 * call. Int2 also has an order and a hash, so it can key both sorted and unordered containers.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <ostream>

namespace engine {

// World positions and directions: one world unit per cell, z 0 on the map.
struct Vec3 {
    float x = 0, y = 0, z = 0;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    constexpr Vec3& operator-=(Vec3 o) { return *this = *this - o; }
    constexpr Vec3& operator*=(float s) { return *this = *this * s; }
    // Compares the floats exactly, with no tolerance, so results reached by different arithmetic
    // may differ.
    constexpr bool operator==(const Vec3&) const = default;

    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    // Avoids the square root; enough for comparing lengths, as long as the limit is squared too.
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    Vec3 Normalized() const {
        float m = Magnitude();
        // A length of 1e-5 or less gives the zero vector instead of a division by almost nothing,
        // so callers can't assume a unit result. (3, 4, 0) has length 5 and gives (0.6, 0.8, 0).
        return m > 1e-5f ? *this / m : Vec3{};
    }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Magnitude(); }
    // t is not clamped: 0 gives a, and values outside 0..1 run past the ends along the same line.
    static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr Vec3 Zero() { return {}; }
    static constexpr Vec3 One() { return {1, 1, 1}; }
};

struct Vec2 {
    float x = 0, y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    // Drops z; explicit, so that the loss never happens through a silent conversion.
    constexpr explicit Vec2(Vec3 v) : x(v.x), y(v.y) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) { return *this = *this + o; }
    constexpr Vec2& operator-=(Vec2 o) { return *this = *this - o; }
    constexpr bool operator==(const Vec2&) const = default;

    float Magnitude() const { return std::sqrt(x * x + y * y); }
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    Vec2 Normalized() const {
        float m = Magnitude();
        return m > 1e-5f ? *this / m : Vec2{};
    }
    constexpr Vec3 ToVec3(float z = 0) const { return {x, y, z}; }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Magnitude(); }
    static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
};

// Cell coordinates, offsets and sizes in cells.
struct Int2 {
    int32_t x = 0, y = 0;

    constexpr Int2() = default;
    constexpr Int2(int32_t x_, int32_t y_) : x(x_), y(y_) {}

    constexpr Int2 operator+(Int2 o) const { return {x + o.x, y + o.y}; }
    constexpr Int2 operator-(Int2 o) const { return {x - o.x, y - o.y}; }
    constexpr Int2 operator-() const { return {-x, -y}; }
    constexpr Int2 operator*(int32_t s) const { return {x * s, y * s}; }
    constexpr Int2& operator+=(Int2 o) { return *this = *this + o; }
    constexpr Int2& operator-=(Int2 o) { return *this = *this - o; }
    constexpr bool operator==(const Int2&) const = default;
    // Orders by x first and then by y, so (1, 9) comes before (2, 0). This is a container order,
    // not a distance.
    constexpr auto operator<=>(const Int2&) const = default;

    constexpr Vec3 ToVec3() const { return {float(x), float(y), 0}; }
    constexpr Vec2 ToVec2() const { return {float(x), float(y)}; }
};

// Axis-aligned rectangle: position is the minimum corner.
struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    constexpr bool operator==(const Rect&) const = default;
    // Half-open: the minimum edges are inside and the maximum edges outside, so adjoining
    // rectangles don't both claim a shared edge. With x = 0 and w = 10, x = 0 is in and 10 is out;
    // a zero width or height contains nothing.
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
};

inline std::ostream& operator<<(std::ostream& os, Vec3 v) {
    return os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline std::ostream& operator<<(std::ostream& os, Vec2 v) {
    return os << "(" << v.x << ", " << v.y << ")";
}
inline std::ostream& operator<<(std::ostream& os, Int2 v) {
    return os << "(" << v.x << ", " << v.y << ")";
}

}  // namespace engine

template <>
struct std::hash<engine::Int2> {
    size_t operator()(engine::Int2 v) const noexcept {
        // Packs x into the high 32 bits and y into the low 32, so distinct cells give distinct
        // keys. The casts through uint32_t stop a negative y from sign-extending over x: (1, -1)
        // packs to 0x00000001FFFFFFFF.
        return std::hash<uint64_t>{}((uint64_t(uint32_t(v.x)) << 32) | uint32_t(v.y));
    }
};
