#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/math/color.h"

namespace engine {

// Colours in data files are written the way designers pick them: "#rrggbb" or
// "#rrggbbaa" (either case). Anything else is nullopt.
std::optional<Color> ParseHexColor(std::string_view text);

// "#rrggbb", or "#rrggbbaa" when the colour is not opaque; components are rounded to
// the nearest of 256 steps.
std::string ToHexColor(Color color);

}  // namespace engine
