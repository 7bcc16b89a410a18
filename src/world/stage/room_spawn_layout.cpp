/*
 * Checks the spawn points drawn in a room map against the room's kind. One pass over the Objects
 * layer collects markers and characters as points, then two rules run over that list: no other
 * point may lie under a larger character, and a boss room may not exceed the enemy limit. Neither
 * rule stops at its first error, so one load reports every conflict.
 */
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "world/grid/grid_entity.h"
#include "world/room/character_spawn_data.h"
#include "world/stage/room_template.h"
#include "world/tiles/template_probe.h"
#include "world/tiles/tile_markers.h"

namespace {

// The fewest enemies a fight spawns: a boss room with no more points than this spawns
// every one of them.
constexpr int kFewestFightEnemies = 4;

std::string CellText(engine::Int2 cell) {
    return "(" + std::to_string(cell.x) + ", " + std::to_string(cell.y) + ")";
}

struct Point {
    engine::Int2 cell;
    bool isMarker = false;  // a spawn marker, not a character drawn as a tile
    bool enemy = false;
    engine::Int2 footprint{1, 1};
};

}  // namespace

bool RoomTemplate::CheckSpawnLayout(RoomType roomType, const std::string& source,
                                    DataLoadReport& report) const {
    engine::Runtime* runtime = engine::Runtime::TryCurrent();
    const engine::TileLayer* objects = map_->FindLayer("Objects");
    // Without a current runtime or an Objects layer nothing is checked and the layout passes; a
    // missing layer has already been warned about by Load.
    if (!runtime || !objects) return true;
    TemplateProbe& probe = TemplateProbe::Current();

    std::vector<Point> points;
    const engine::CellBounds bounds = objects->cellBounds();
    const engine::Int2 end = bounds.end();
    for (int y = bounds.min.y; y < end.y; ++y) {
        for (int x = bounds.min.x; x < end.x; ++x) {
            const engine::Tile* tile = objects->GetTile(x, y);
            const uint32_t gid = tile ? tile->gid() : 0;
            // Tile ids past the end of the table are skipped before the lookup below, which has no
            // range check of its own.
            if (!tile || gid >= tiles_->size()) continue;
            const engine::ObjectTemplate* prefab = (*tiles_)[gid].TilePrefab;
            if (!prefab) continue;
            // Markers are tested before characters, so a template that carries both counts as a
            // marker of one cell.
            if (probe.RootComponent<EnemySpawner>(prefab)) {
                points.push_back({{x, y}, true, true, {1, 1}});
            } else if (probe.RootComponent<PlayerSpawner>(prefab)) {
                points.push_back({{x, y}, true, false, {1, 1}});
            } else if (const auto* figure = probe.RootComponent<ISpawnPointCharacter>(prefab)) {
                points.push_back({{x, y},
                                  false,
                                  figure->SpawnSide() == ISpawnPointCharacter::Side::Enemy,
                                  figure->SpawnFootprint()});
            }
        }
    }

    bool ok = true;
    for (const Point& figure : points) {
        // A character of one cell covers just its own cell, and a layer holds one tile per cell,
        // so nothing can lie under it.
        if (figure.footprint.x <= 1 && figure.footprint.y <= 1) continue;
        // The same footprint rule as the characters': odd sizes centred, even sizes reach
        // right and up.
        const engine::Int2 from{figure.cell.x + (1 - figure.footprint.x) / 2,
                                figure.cell.y + (1 - figure.footprint.y) / 2};
        // At x = 5 a width of 3 covers 4 to 6, a width of 2 covers 5 to 6 and a width of 4 covers
        // 4 to 7. The even cases rely on integer division rounding toward zero: (1 - 2) / 2 is 0,
        // not -1.
        const engine::Int2 to{figure.cell.x + figure.footprint.x / 2,
                              figure.cell.y + figure.footprint.y / 2};
        for (const Point& other : points) {
            // Compared by address, since a character's own cell always lies inside its footprint.
            if (&other == &figure) continue;
            const engine::Int2 c = other.cell;
            // Both corners are inclusive. Only the other point's cell is tested, not its
            // footprint, so two large characters may overlap at their edges without an error.
            if (c.x < from.x || c.x > to.x || c.y < from.y || c.y > to.y) continue;
            report.Error(source + ": layers.Objects: the spawn point at " + CellText(c) +
                         " lies under the " + std::to_string(figure.footprint.x) + " x " +
                         std::to_string(figure.footprint.y) + " character drawn at " +
                         CellText(figure.cell));
            ok = false;
        }
    }
    if (roomType == RoomType::Boss) {
        int enemyPoints = 0;
        for (const Point& point : points)
            enemyPoints += point.enemy ? 1 : 0;
        // Markers and drawn characters on the enemy side count alike: four in total pass, five are
        // refused.
        if (enemyPoints > kFewestFightEnemies) {
            report.Error(source + ": layers.Objects: a boss room holds at most " +
                         std::to_string(kFewestFightEnemies) +
                         " enemy spawn points (its boss's among them), so that the fight " +
                         "always spawns them all; found " + std::to_string(enemyPoints));
            ok = false;
        }
    }
    return ok;
}
