#pragma once

#include <array>
#include <span>

#include "engine/math/vec.h"

class Grid;

// Whether a target cell lies within a pattern around a centre cell. Any null cell or a
// range <= 0 gives false.
class ObjectRangeDetector {
  public:
    // Clockwise from up-left; the order of the pattern flags of Custom.
    static constexpr std::array<engine::Int2, 8> Directions8{
        engine::Int2{-1, 1}, engine::Int2{0, 1},  engine::Int2{1, 1},   engine::Int2{1, 0},
        engine::Int2{1, -1}, engine::Int2{0, -1}, engine::Int2{-1, -1}, engine::Int2{-1, 0}};

    static bool Plus(const Grid* center, const Grid* target, int range);
    static bool Circle(const Grid* center, const Grid* target, int range);
    // pattern[i] != 0 opens the ray along Directions8[i]; it must hold exactly 8 flags.
    static bool Custom(const Grid* center, const Grid* target, int range,
                       std::span<const int> pattern);
};
