#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/color.h"
#include "engine/math/vec.h"

namespace engine {

struct SpriteSheet;

// The outline a look is drawn with, in a box of the sprite's size. Pointed shapes point up
// (triangle) or right (wedge) before flipping and rotation, so flipX turns a wedge round.
enum class SpriteShape : uint8_t {
    Rect,
    Circle,  // an ellipse when the box is not square
    Diamond,
    Triangle,
    Wedge,
    Hexagon,  // pointy top
    Ring,     // a circle's band, `thickness` wide
    Cross,    // a plus sign with bars `thickness` wide
    None,     // only the letter
};

std::string_view ToString(SpriteShape shape);
std::optional<SpriteShape> SpriteShapeFromName(std::string_view name);
// "rect, circle, ..." for error messages.
std::string_view SpriteShapeNames();

// How one sprite name is drawn: its pixel art when it has a sheet, else a shape, colours and
// a letter.
struct SpriteLook {
    SpriteShape shape = SpriteShape::Rect;
    Color fill = Color::White();
    // Drawn one art pixel wide inside the shape's edge; none when absent.
    std::optional<Color> outline;
    // UTF-8, drawn centred on top (Hangul works with a Hangul-capable font).
    std::string letter;
    // Absent: black or white, whichever reads better on `fill`.
    std::optional<Color> letterColor;
    // Letter height as a fraction of the box's shorter side.
    float letterScale = 0.7f;
    // Multiplies the renderer's size, so a family can be drawn smaller than its cell.
    Vec2 scale{1, 1};
    // Ring band and cross bar width as a fraction of the box's shorter side.
    float thickness = 0.25f;
    // The pixel art drawn instead of the shape; null for a procedural look.
    const SpriteSheet* sheet = nullptr;

    Color LetterColor() const;
};

}  // namespace engine
