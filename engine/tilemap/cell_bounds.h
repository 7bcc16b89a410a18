#pragma once

#include <ostream>

#include "engine/math/vec.h"

namespace engine {

// A rectangle of cells in the game's cell space (x right, y up): `min` is its
// bottom-left cell and `size` its extent, so it covers min.x .. min.x + size.x - 1 and
// likewise for y. An empty rectangle has a zero size.
struct CellBounds {
    Int2 min;
    Int2 size;

    // One past the last cell on each axis.
    constexpr Int2 end() const { return min + size; }
    constexpr bool empty() const { return size.x <= 0 || size.y <= 0; }
    constexpr bool Contains(Int2 cell) const {
        return cell.x >= min.x && cell.y >= min.y && cell.x < min.x + size.x &&
               cell.y < min.y + size.y;
    }
    constexpr bool operator==(const CellBounds&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const CellBounds& bounds) {
    return os << "{min " << bounds.min << ", size " << bounds.size << "}";
}

}  // namespace engine
