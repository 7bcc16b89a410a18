#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "engine/physics/broad_phase_grid.h"

namespace engine {
namespace {

std::vector<BroadPhaseGrid::Pair> BruteForce(const std::vector<Bounds2D>& bounds) {
    std::vector<BroadPhaseGrid::Pair> out;
    for (uint32_t i = 0; i < bounds.size(); ++i)
        for (uint32_t j = i + 1; j < bounds.size(); ++j)
            if (BoundsOverlap(bounds[i], bounds[j])) out.emplace_back(i, j);
    return out;
}

TEST(BroadPhaseGridTest, FindsExactlyThePairsThatOverlap) {
    // Grid-snapped and free boxes, negative coordinates, room-sized zones that go around
    // the cell lists, and boxes that touch exactly at cell borders.
    std::mt19937 rng(1234);
    std::uniform_real_distribution<float> pos(-12.0f, 12.0f);
    std::uniform_real_distribution<float> size(0.1f, 2.5f);
    std::uniform_int_distribution<int> cell(-8, 8);
    // 150 boxes go through the grid, 40 through the sweep kept for small counts.
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        const int count = round % 2 ? 40 : 150;
        std::vector<Bounds2D> bounds;
        for (int i = 0; i < count; ++i) {
            Vec2 c, s;
            switch (i % 5) {
                case 0:  // a unit cell
                    c = {float(cell(rng)), float(cell(rng))};
                    s = {1, 1};
                    break;
                case 1:  // a 0.8 box in a cell
                    c = {float(cell(rng)), float(cell(rng))};
                    s = {0.8f, 0.8f};
                    break;
                default:
                    c = {pos(rng), pos(rng)};
                    s = {size(rng), size(rng)};
            }
            if (i % 50 == 7) s = {20, 14};  // larger than the per-box cell limit
            bounds.push_back({c - s * 0.5f, c + s * 0.5f});
        }
        BroadPhaseGrid grid(1.0f, 64);
        std::vector<BroadPhaseGrid::Pair> pairs;
        grid.FindPairs(bounds, pairs);
        EXPECT_EQ(pairs, BruteForce(bounds));
    }
}

TEST(BroadPhaseGridTest, SkipsBoxesWithoutAreaOrNotFinite) {
    float nan = std::nanf("");
    float inf = INFINITY;
    std::vector<Bounds2D> bounds = {
        {{-1, -1}, {1, 1}},
        {{0, 0}, {0, 1}},              // no width
        {{nan, 0}, {1, 1}},            // NaN corner
        {{-inf, -1}, {inf, 1}},        // infinite
        {{0.5f, 0.5f}, {2e9f, 2e9f}},  // huge but finite: a large box
        {{1e9f, 1e9f}, {1e9f + 1e3f, 1e9f + 1e3f}},
    };
    for (int sweepLimit : {0, 128}) {
        SCOPED_TRACE(sweepLimit);
        BroadPhaseGrid grid(1.0f, 64, sweepLimit);
        std::vector<BroadPhaseGrid::Pair> pairs;
        grid.FindPairs(bounds, pairs);
        EXPECT_EQ(pairs, (std::vector<BroadPhaseGrid::Pair>{{0, 4}, {4, 5}}));
    }
}

}  // namespace
}  // namespace engine
