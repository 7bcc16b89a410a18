/*
 * Turns an attack's range modules into the list of grid cells they cover around an origin.
 * EffectArea takes each module through the facings its type allows, turns the module's offset with
 * the facing, and has AddModule offer the shape's cells around that centre. A shared collector
 * drops cells the map lacks and cells already listed. Nothing is cached, so AreaContains builds
 * the whole list again on each call.
 */
#include "combat/ai/ai_reach.h"

#include <algorithm>
#include <array>

namespace {

// This order also fixes the order in which EffectArea lists a directional module's cells.
constexpr std::array<Direction, 4> kFourFacings{Direction::Up, Direction::Down, Direction::Left,
                                                Direction::Right};
// Up is the facing that TurnOffset leaves unchanged, so one pass with it keeps the authored
// offset.
constexpr std::array<Direction, 1> kAsAuthored{Direction::Up};
// A cross's arms point the same way whatever the facing.
constexpr std::array<engine::Int2, 4> kArms{engine::Int2{0, 1}, engine::Int2{0, -1},
                                            engine::Int2{-1, 0}, engine::Int2{1, 0}};

// The area as a list that keeps each cell once; areas are small, so a linear check is
// cheaper than a hash set.
struct AreaCollector {
    GridRepository& store;
    std::vector<Grid*>& out;

    void Offer(int x, int y) {
        Grid* cell = store.GetGridAt(x, y);
        if (cell && std::find(out.begin(), out.end(), cell) == out.end()) out.push_back(cell);
    }
};

// Only the centre `c` has been turned; the shape itself is not. A rectangle 3 wide and 1 high
// stays 3 wide when the facing is Left.
void AddModule(const RangeModule& module, engine::Int2 c, AreaCollector& area) {
    switch (module.type) {
        case RangeType::DirectionalSquare:
        case RangeType::WorldSquare:
            // Length 1 gives a 3 x 3 block, length 0 the centre alone.
            for (int i = -module.length; i <= module.length; ++i)
                for (int j = -module.length; j <= module.length; ++j)
                    area.Offer(c.x + i, c.y + j);
            return;
        case RangeType::DirectionalCross:
        case RangeType::WorldCross:
            area.Offer(c.x, c.y);
            for (engine::Int2 arm : kArms) {
                for (int k = 1; k <= module.length; ++k) {
                    const engine::Int2 at{c.x + k * arm.x, c.y + k * arm.y};
                    // An arm ends at the first missing cell, so nothing beyond a gap is reached;
                    // the square and the rectangle merely skip missing cells.
                    if (!area.store.GetGridAt(at)) break;
                    area.Offer(at.x, at.y);
                }
            }
            return;
        case RangeType::DirectionalRectangle:
        case RangeType::WorldRectangle:
            // Integer division drops the fraction towards zero: size 3 runs from -1 to 1, while
            // size 2 runs from 0 to 1, so an even size has its extra cell on the positive side.
            for (int dx = (1 - module.size.x) / 2; dx <= module.size.x / 2; ++dx)
                for (int dy = (1 - module.size.y) / 2; dy <= module.size.y / 2; ++dy)
                    area.Offer(c.x + dx, c.y + dy);
            return;
        case RangeType::FullRow:
            // Only the row of the turned centre matters here; its x is ignored.
            for (int x = 0; x < area.store.mapGridSize().x; ++x)
                area.Offer(x, c.y);
            return;
        case RangeType::FullColumn:
            for (int y = 0; y < area.store.mapGridSize().y; ++y)
                area.Offer(c.x, y);
            return;
        case RangeType::FullMap:
            for (int x = 0; x < area.store.mapGridSize().x; ++x)
                for (int y = 0; y < area.store.mapGridSize().y; ++y)
                    area.Offer(x, y);
            return;
    }
}

}  // namespace

engine::Int2 TurnOffset(engine::Int2 offset, Direction facing) {
    switch (facing) {
        case Direction::Up:
            return offset;
        case Direction::Down:
            return {offset.x, -offset.y};
        // The offset {1, 2} becomes {-2, 1} facing Left and {2, -1} facing Right.
        case Direction::Left:
            return {-offset.y, offset.x};
        case Direction::Right:
            return {offset.y, -offset.x};
        default:
            return offset;
    }
}

bool IsDirectionalRange(RangeType type) {
    return type == RangeType::DirectionalSquare || type == RangeType::DirectionalCross ||
           type == RangeType::DirectionalRectangle;
}

std::span<const Direction> FacingsOf(RangeType type) {
    if (IsDirectionalRange(type)) return kFourFacings;
    return kAsAuthored;
}

std::vector<Grid*> EffectArea(const std::vector<RangeModule>& ranges, const Grid* origin) {
    std::vector<Grid*> out;
    GridRepository* store = GridRepository::TryGetInstance();
    if (!origin || !store) return out;
    AreaCollector area{*store, out};
    for (const RangeModule& module : ranges) {
        // With a zero offset all four facings share one centre, and the collector discards the
        // three repeats.
        for (Direction facing : FacingsOf(module.type)) {
            const engine::Int2 turned = TurnOffset(module.offset, facing);
            AddModule(module, {origin->x() + turned.x, origin->y() + turned.y}, area);
        }
    }
    return out;
}

bool AreaContains(const std::vector<RangeModule>& ranges, const Grid* origin, const Grid* cell) {
    if (!cell) return false;
    const std::vector<Grid*> area = EffectArea(ranges, origin);
    return std::find(area.begin(), area.end(), cell) != area.end();
}
