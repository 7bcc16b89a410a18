/*
 * Turns a list of boxes into sorted index pairs, by a sweep for short lists and by hashed grid
 * cells for longer ones. Both paths leave out the same unusable boxes and end with the same sort,
 * so the choice of path does not show in the result. The member buffers are refilled during a
 * call, so one grid must not run two calls at once.
 */
#include "engine/physics/broad_phase_grid.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Far beyond any room, yet small enough that cell arithmetic cannot overflow.
constexpr double kCellLimit = double(1 << 30);

// Puts x in the upper 32 bits and y, as unsigned, in the lower, so no two cells share a key: (1,
// -1) gives 2^32 + 4294967295. Multiplying avoids left-shifting a negative x.
int64_t CellKey(int32_t x, int32_t y) {
    return int64_t(x) * (int64_t(1) << 32) + uint32_t(y);
}

bool IsFinite(const Bounds2D& b) {
    return std::isfinite(b.min.x) && std::isfinite(b.min.y) && std::isfinite(b.max.x) &&
           std::isfinite(b.max.y);
}

}  // namespace

// Unusable settings are replaced: a cell size that is NaN, zero or negative becomes 1, and the two
// limits are raised to at least 1 and 0.
BroadPhaseGrid::BroadPhaseGrid(float cellSize, int maxCellsPerBox, int sweepLimit)
    : cellSize_(cellSize > 0 ? cellSize : 1.0f),
      maxCellsPerBox_(std::max(1, maxCellsPerBox)),
      sweepLimit_(size_t(std::max(0, sweepLimit))) {}

int32_t BroadPhaseGrid::CellOf(float v) const {
    // Floor, not truncation: with cell size 1, -0.5 belongs to cell -1 and 0.5 to cell 0.
    double cell = std::floor(double(v) / double(cellSize_));
    // Clamped before the cast, which is undefined for values outside int32_t. Boxes past the limit
    // share the edge cell and are still told apart by BoundsOverlap.
    return int32_t(std::clamp(cell, -kCellLimit, kCellLimit));
}

void BroadPhaseGrid::SweepPairs(const std::vector<Bounds2D>& bounds, std::vector<Pair>& out) {
    order_.clear();
    for (uint32_t i = 0; i < bounds.size(); ++i) {
        const Bounds2D& b = bounds[i];
        // Boxes without area are dropped here because the strict test would accept them: zero
        // width at x = 1 still passes against 0..2.
        if (IsFinite(b) && b.min.x < b.max.x && b.min.y < b.max.y) order_.push_back(i);
    }
    std::sort(order_.begin(), order_.end(), [&bounds](uint32_t a, uint32_t b) {
        return bounds[a].min.x < bounds[b].min.x || (bounds[a].min.x == bounds[b].min.x && a < b);
    });
    for (size_t p = 0; p < order_.size(); ++p) {
        const uint32_t i = order_[p];
        // With boxes sorted by left edge, the first that starts at or past i's right edge ends the
        // search, as none after it can overlap i.
        for (size_t q = p + 1; q < order_.size() && bounds[order_[q]].min.x < bounds[i].max.x;
             ++q) {
            const uint32_t j = order_[q];
            if (BoundsOverlap(bounds[i], bounds[j]))
                out.emplace_back(std::min(i, j), std::max(i, j));
        }
    }
    std::sort(out.begin(), out.end());
}

void BroadPhaseGrid::FindPairs(const std::vector<Bounds2D>& bounds, std::vector<Pair>& out) {
    out.clear();
    if (bounds.size() <= sweepLimit_) {
        SweepPairs(bounds, out);
        return;
    }
    entries_.clear();
    large_.clear();
    // A maximum below the minimum marks a box as not placed; skipped boxes keep this mark for the
    // large-box pass.
    ranges_.assign(bounds.size(), CellRange{0, 0, -1, -1});

    for (uint32_t i = 0; i < bounds.size(); ++i) {
        const Bounds2D& b = bounds[i];
        if (!IsFinite(b) || !(b.min.x < b.max.x) || !(b.min.y < b.max.y)) continue;
        CellRange r{CellOf(b.min.x), CellOf(b.min.y), CellOf(b.max.x), CellOf(b.max.y)};
        ranges_[i] = r;
        // A clamped side can span 2^31 + 1 cells, too many for int32_t, while the product still
        // fits in 64 bits.
        int64_t cells = (int64_t(r.maxX) - r.minX + 1) * (int64_t(r.maxY) - r.minY + 1);
        if (cells > maxCellsPerBox_) {
            // Added in ascending index order, which the binary_search below needs.
            large_.push_back(i);
            continue;
        }
        for (int32_t x = r.minX; x <= r.maxX; ++x)
            for (int32_t y = r.minY; y <= r.maxY; ++y)
                entries_.push_back({CellKey(x, y), i});
    }

    // Bucket the listings by cell hash, keeping box order within a bucket. Cells that
    // share a bucket are told apart by comparing the cell itself.
    int bits = 6;
    // At least two buckets per listing and never fewer than 64: 100 listings give 256.
    while ((size_t(1) << bits) < entries_.size() * 2)
        ++bits;
    size_t bucketCount = size_t(1) << bits;
    auto bucketOf = [bits](int64_t cell) {
        return size_t((uint64_t(cell) * 0x9E3779B97F4A7C15ull) >> (64 - bits));
    };
    bucketStart_.assign(bucketCount + 1, 0);
    // Counted one slot up, so the running sum leaves each bucket's start in its own slot: counts
    // 2, 0, 3 give starts 0, 2, 2.
    for (const CellEntry& e : entries_)
        ++bucketStart_[bucketOf(e.cell) + 1];
    for (size_t b = 0; b < bucketCount; ++b)
        bucketStart_[b + 1] += bucketStart_[b];
    bucketed_.resize(entries_.size());
    for (const CellEntry& e : entries_)
        bucketed_[bucketStart_[bucketOf(e.cell)]++] = e;
    // Each start has moved to the end of its bucket, which is the next bucket's start.

    size_t begin = 0;
    for (size_t b = 0; b < bucketCount; ++b) {
        size_t end = bucketStart_[b];
        for (size_t p = begin; p < end; ++p) {
            uint32_t i = bucketed_[p].box;
            int64_t cell = bucketed_[p].cell;
            const CellRange& a = ranges_[i];
            for (size_t q = p + 1; q < end; ++q) {
                if (bucketed_[q].cell != cell) continue;
                // Always above i: listings keep box order, and a box lists a cell once.
                uint32_t j = bucketed_[q].box;
                const CellRange& r = ranges_[j];
                // Ranges 0..2 and 1..3 in one row share cells 1 and 2; only cell 1 reports the
                // pair.
                if (CellKey(std::max(a.minX, r.minX), std::max(a.minY, r.minY)) != cell) continue;
                if (BoundsOverlap(bounds[i], bounds[j])) out.emplace_back(i, j);
            }
        }
        begin = end;
    }

    // Large boxes against everything placed in cells, then against each other once.
    for (size_t k = 0; k < large_.size(); ++k) {
        uint32_t big = large_[k];
        for (uint32_t j = 0; j < bounds.size(); ++j) {
            const CellRange& r = ranges_[j];
            bool placed = r.maxX >= r.minX;
            if (j == big || !placed) continue;
            bool otherLarge = std::binary_search(large_.begin(), large_.end(), j);
            // Two large boxes meet twice in this loop; the turn of the lower index keeps the pair.
            if (otherLarge && j < big) continue;
            if (BoundsOverlap(bounds[big], bounds[j]))
                out.emplace_back(std::min(big, j), std::max(big, j));
        }
    }

    std::sort(out.begin(), out.end());
}

}  // namespace engine
