#pragma once

#include <optional>
#include <vector>

#include "engine/math/vec.h"

class Grid;

// The cells a footprint of `size` (columns, rows) covers around its anchor cell: x offsets
// (1 - w) / 2 .. w / 2 and y offsets (1 - h) / 2 .. h / 2, so odd sizes are centred and even
// sizes reach right and up (a 2 x 2 footprint holds its cell and the cells right, above and
// above-right); a size below 1 counts as 1. Listed x outer, y inner. Nothing when the anchor
// is null or any cell lies outside the map.
std::optional<std::vector<Grid*>> FootprintCells(const Grid* anchor, engine::Int2 size);
