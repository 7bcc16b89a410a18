// Many seeded path queries on a few varied maps, folded into one checksum per map. The
// checksums were taken from the search before it was tuned for speed: any change in the
// paths it picks among equals (tie order), in the footprint rules or in the empty answers
// shows here, even when every path stays a shortest one.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "tests/world/support/world_fixture.h"
#include "world/pathfinding/a_star_pathfinder.h"

using namespace world_testing;
using engine::Int2;

namespace {

// One map character per cell:
//   '.' floor              '#' cover blocking both movements    ' ' no tile
//   'g' ground-only cover  'w' tile flyers alone may cross       'c' another character
//   's' soft breakable     'u' unbreakable feature                'r' reserved by another
//   'a' the searching actor itself stands there (reserved by it)  't' trap occupant
struct GoldenMap {
    const char* name;
    int width, height;
    uint32_t seed;  // for the generated maps; 0 for the drawn one
    std::vector<std::string> rows;
    uint64_t checksum;
};

char RandomCell(std::mt19937& rng) {
    const uint32_t roll = rng() % 100;
    if (roll < 14) return '#';
    if (roll < 17) return ' ';
    if (roll < 20) return 'g';
    if (roll < 22) return 'w';
    if (roll < 24) return 'c';
    if (roll < 26) return 's';
    if (roll < 28) return 'u';
    if (roll < 30) return 'r';
    if (roll < 31) return 'a';
    if (roll < 32) return 't';
    return '.';
}

std::vector<std::string> RandomRows(int w, int h, uint32_t seed) {
    std::mt19937 rng(seed);
    std::vector<std::string> rows(static_cast<size_t>(h), std::string(static_cast<size_t>(w), '.'));
    for (std::string& row : rows)
        for (char& c : row)
            c = RandomCell(rng);
    return rows;
}

// The comb of the benchmark room in small: rows of wall with one gap at alternating ends.
std::vector<std::string> CombRows(int w, int h) {
    std::vector<std::string> rows(static_cast<size_t>(h), std::string(static_cast<size_t>(w), '.'));
    for (int y = 4; y < h; y += 4) {
        const int gap = (y / 4) % 2 ? w - 1 : 0;
        for (int x = 0; x < w; ++x)
            if (x != gap) rows[static_cast<size_t>(y)][static_cast<size_t>(x)] = '#';
    }
    return rows;
}

class PathGoldenTest : public WorldTest {
  protected:
    TestCharacter* actor = nullptr;
    TestCharacter* other = nullptr;

    // Rows here are listed bottom row first, so row y is cell row y.
    void Build(const std::vector<std::string>& rows) {
        const int h = static_cast<int>(rows.size());
        const int w = static_cast<int>(rows[0].size());
        store->Initialize(GridArray(w, h));
        actor = &Make<TestCharacter>();
        other = &Make<TestCharacter>();
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const char c = rows[static_cast<size_t>(y)][static_cast<size_t>(x)];
                if (c == ' ') continue;
                if (c == 'w') {
                    Place<TestTile>(x, y).walkable = false;
                    continue;
                }
                Place<Floor>(x, y);
                switch (c) {
                    case '#': {
                        auto& wall = Place<TestCover>(x, y);
                        wall.blocksGround = wall.blocksFlying = true;
                        break;
                    }
                    case 'g':
                        Place<TestCover>(x, y).blocksGround = true;
                        break;
                    case 'c':
                        Place<TestCharacter>(x, y);
                        break;
                    case 's':
                        Place<TestFeature>(x, y).breakType = BreakType::SoftBreakable;
                        break;
                    case 'u':
                        Place<TestFeature>(x, y);
                        break;
                    case 'r':
                        At(x, y)->Reserve(other);
                        break;
                    case 'a':
                        At(x, y)->Reserve(actor);
                        At(x, y)->SetGridEntity(actor);
                        break;
                    case 't':
                        Place<TestTrap>(x, y);
                        break;
                    default:
                        break;
                }
            }
        }
    }

    // FNV-1a over every answer: its length, then each cell.
    static void Fold(uint64_t& hash, int value) {
        for (int shift = 0; shift < 32; shift += 8) {
            hash ^= static_cast<uint64_t>((static_cast<uint32_t>(value) >> shift) & 0xffu);
            hash *= 1099511628211ull;
        }
    }

    uint64_t RunQueries(int w, int h, uint32_t seed) {
        static const Int2 kFootprints[] = {{1, 1}, {2, 2}, {0, 0}, {3, 2}};
        std::mt19937 rng(seed * 7919u + 1u);
        uint64_t hash = 14695981039346656037ull;
        for (int query = 0; query < 160; ++query) {
            const Int2 from{static_cast<int>(rng() % uint32_t(w)),
                            static_cast<int>(rng() % uint32_t(h))};
            const Int2 to{static_cast<int>(rng() % uint32_t(w)),
                          static_cast<int>(rng() % uint32_t(h))};
            const MovementType move = rng() % 4 == 0 ? MovementType::Flying : MovementType::Ground;
            actor->footprint = kFootprints[rng() % 4];
            const bool withActor = rng() % 8 != 0;
            const std::vector<Grid*> path = AStarPathfinder::FindPath(
                At(from.x, from.y), At(to.x, to.y), move, withActor ? actor : nullptr);
            Fold(hash, static_cast<int>(path.size()));
            for (const Grid* cell : path) {
                Fold(hash, cell->x());
                Fold(hash, cell->y());
            }
        }
        return hash;
    }
};

TEST_F(PathGoldenTest, SeededQueriesGiveTheRecordedPaths) {
    const GoldenMap maps[] = {
        {"open", 24, 16, 0, std::vector<std::string>(16, std::string(24, '.')),
         0xf53a82697061575aull},
        {"comb", 30, 26, 0, CombRows(30, 26), 0x2e473ee9e38c295eull},
        {"scattered", 32, 24, 11, RandomRows(32, 24, 11), 0x17eabe159d760a26ull},
        {"dense", 20, 20, 29, RandomRows(20, 20, 29), 0x50786de9748284f2ull},
        {"corridor",
         40,
         3,
         0,
         {"........................................", "...g...#....w....c....s....u....r....a..",
          "........................................"},
         0xcc0bd42d89294882ull},
    };
    for (const GoldenMap& map : maps) {
        SCOPED_TRACE(map.name);
        Build(map.rows);
        const uint64_t seen = RunQueries(map.width, map.height, map.seed + 1u);
        EXPECT_EQ(seen, map.checksum) << std::hex << "0x" << seen;
    }
}

TEST_F(PathGoldenTest, EndsOffTheMapOrMissingGiveNoPath) {
    Build(std::vector<std::string>(4, std::string(5, '.')));
    Grid outside(7, 1), below(2, -1);
    // A cell that is not the store's but names one of its positions stands for that one.
    Grid lookalike(4, 3);
    struct Case {
        const char* name;
        const Grid* from;
        const Grid* to;
        size_t length;
    };
    const Case cases[] = {
        {"goal off the map", At(0, 0), &outside, 0},
        {"start off the map", &below, At(0, 0), 0},
        {"no goal", At(0, 0), nullptr, 0},
        {"no start", nullptr, At(0, 0), 0},
        {"look-alike goal", At(0, 0), &lookalike, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Grid*> path =
            AStarPathfinder::FindPath(c.from, c.to, MovementType::Ground, actor);
        EXPECT_EQ(path.size(), c.length);
        if (!path.empty()) {
            EXPECT_EQ(path.back(), At(4, 3));
        }
    }
}

TEST(PathWithoutStoreTest, NoStoreGivesNoPath) {
    engine::NullPlatform platform;
    engine::Runtime runtime{platform};
    Grid a(0, 0), b(1, 0);
    EXPECT_TRUE(AStarPathfinder::FindPath(&a, &b, MovementType::Ground, nullptr).empty());
}

}  // namespace
