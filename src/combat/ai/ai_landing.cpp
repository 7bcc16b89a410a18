#include "combat/ai/ai_landing.h"

#include "combat/character/character.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider2d.h"
#include "engine/util/log.h"
#include "world/features/grid_feature.h"
#include "world/features/wall.h"
#include "world/grid/grid.h"
#include "world/grid/grid_repository.h"
#include "world/pathfinding/grid_query.h"

namespace {

bool HoldsWall(const Grid* cell) {
    return cell && dynamic_cast<const Wall*>(cell->gridEntity()) != nullptr;
}

}  // namespace

Grid* LandingCellOffWalls(Grid* target) {
    GridRepository* store = GridRepository::TryGetInstance();
    if (!target || !store) return target;
    Grid* landing = target;
    auto stepIf = [&landing](bool wall, Grid* next) {
        if (wall && next) landing = next;
    };
    stepIf(HoldsWall(store->GetUpperGrid(landing, 1)), store->GetUnderGrid(landing, 1));
    stepIf(HoldsWall(store->GetUnderGrid(landing, 1)), store->GetUpperGrid(landing, 1));
    stepIf(HoldsWall(store->GetLeftGrid(landing, 1)), store->GetRightGrid(landing, 1));
    stepIf(HoldsWall(store->GetRightGrid(landing, 1)), store->GetLeftGrid(landing, 1));
    return landing;
}

bool PlaceOnNearestFreeCell(Character& owner, Grid* preferred, Grid* fallback) {
    GridRepository* store = GridRepository::TryGetInstance();
    // A dead enemy keeps no cell.
    if (!store || owner.isDie()) return false;
    // Near the preferred cell only, so an enemy that cannot come down beside its target goes
    // back where it came from; from there the whole map, since an enemy left without cells
    // could never be hit and its room would never clear.
    const engine::Int2 map = store->mapGridSize();
    const int ranges[] = {kNearLandingRange, map.x + map.y};
    // The search hands out read-only cells; the store gives the same cell to seat on. The
    // first cell whose footprint fits ends the search with the enemy seated.
    auto seat = [&owner, store](const Grid* cell) {
        return owner.SetGrid(store->GetGridAt(cell->pos()));
    };
    Grid* const centers[] = {preferred, fallback};
    for (int i = 0; i < 2; ++i) {
        if (!centers[i]) continue;
        Grid* placed = GridQuery::GetAvailableGridAround(centers[i], ranges[i], seat);
        if (!placed) continue;
        owner.SetGridPosition(placed->pos());
        owner.SetPrevGrid(placed);
        owner.UpdateSortingOrder();
        owner.transform().SetPosition(placed->vector3Pos());
        if (engine::BoxCollider2D* box = owner.collider()) box->SetEnabled(true);
        return true;
    }
    engine::Log::Warning("[AI] ", owner.gameObject().name(),
                         ": no free cell to land on; it stays off the cells");
    return false;
}
