/*
 * Maps shapes to and from the names used in looks tables, and picks a letter colour when a look
 * sets none.
 */
#include "engine/render/sprite_look.h"

#include <array>
#include <utility>

namespace engine {

namespace {

// SpriteShapeNames spells out the same names by hand, so a new shape needs an entry here, a larger
// array size and a change there.
constexpr std::array<std::pair<SpriteShape, std::string_view>, 9> kShapeNames{{
    {SpriteShape::Rect, "rect"},
    {SpriteShape::Circle, "circle"},
    {SpriteShape::Diamond, "diamond"},
    {SpriteShape::Triangle, "triangle"},
    {SpriteShape::Wedge, "wedge"},
    {SpriteShape::Hexagon, "hexagon"},
    {SpriteShape::Ring, "ring"},
    {SpriteShape::Cross, "cross"},
    {SpriteShape::None, "none"},
}};

}  // namespace

std::string_view ToString(SpriteShape shape) {
    for (const auto& [value, name] : kShapeNames)
        if (value == shape) return name;
    return "rect";
}

std::optional<SpriteShape> SpriteShapeFromName(std::string_view name) {
    for (const auto& [value, known] : kShapeNames)
        if (known == name) return value;
    return std::nullopt;
}

std::string_view SpriteShapeNames() {
    return "rect, circle, diamond, triangle, wedge, hexagon, ring, cross, none";
}

Color SpriteLook::LetterColor() const {
    // With channels from 0 to 1, pure green gives 0.587 and a black letter, pure red 0.299 and a
    // white one. The fill's alpha plays no part.
    if (letterColor) return *letterColor;
    // Perceived brightness (Rec. 601 weights) decides which of black and white reads.
    float luma = 0.299f * fill.r + 0.587f * fill.g + 0.114f * fill.b;
    return luma > 0.55f ? Color::Black() : Color::White();
}

}  // namespace engine
