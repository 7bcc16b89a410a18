#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/physics/shape2d.h"

namespace engine {

// Finds the pairs of boxes that overlap (strictly) with a uniform grid hash, so the
// trigger pass does not test every pair of a room's colliders.
//
// Each box is listed in every cell its bounds cover, and the listings are bucketed by a
// hash of the cell (a counting sort, linear in the number of listings). A pair is tested
// only in the first cell the two share (the cell at the larger of their minimum cells),
// so it is found once without a set. Boxes that cover more than `maxCellsPerBox` cells (room-sized
// zones) are kept aside and tested against every box, rather than filling thousands of
// cells. The scratch buffers are kept between calls to avoid allocating each frame.
//
// A room holds a few dozen colliders most of the time, and for so few the grid's hashing
// costs more than the pairs it saves: up to `sweepLimit` boxes are swept along x instead
// (sorted by their left edge, each tested against those starting before its right edge).
// Both give the same pairs in the same order.
class BroadPhaseGrid {
  public:
    using Pair = std::pair<uint32_t, uint32_t>;

    explicit BroadPhaseGrid(float cellSize = 1.0f, int maxCellsPerBox = 64, int sweepLimit = 128);

    // Replaces `out` with every pair (i, j), i < j, of indices into `bounds` whose boxes
    // overlap strictly, sorted ascending. Boxes with a NaN or infinite corner meet none.
    void FindPairs(const std::vector<Bounds2D>& bounds, std::vector<Pair>& out);

  private:
    struct CellRange {
        int32_t minX, minY, maxX, maxY;
    };
    struct CellEntry {
        int64_t cell;
        uint32_t box;
    };

    int32_t CellOf(float v) const;
    void SweepPairs(const std::vector<Bounds2D>& bounds, std::vector<Pair>& out);

    float cellSize_;
    int64_t maxCellsPerBox_;
    size_t sweepLimit_;
    std::vector<uint32_t> order_;
    std::vector<CellRange> ranges_;
    std::vector<CellEntry> entries_;
    std::vector<CellEntry> bucketed_;
    std::vector<uint32_t> bucketStart_;
    std::vector<uint32_t> large_;
};

// Whether two boxes overlap strictly.
inline bool BoundsOverlap(const Bounds2D& a, const Bounds2D& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

}  // namespace engine
